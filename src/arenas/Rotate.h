#pragma once
// Turns about the vertical axis at 100 degrees a second, seen from the front: the object
// narrows to an edge and widens again, like a spinning sign.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Rotate : public ComponentOf<Rotate> {
 public:
  Vector3 angle;  // Euler angles, degrees

  void start() override;
  void update() override;

 private:
  Vector3 baseScale_{1, 1, 1};
};
