#pragma once
// A block that shrinks to nothing once touched, then switches itself off. A block
// switched on again (a spawner reusing it) starts whole and untouched.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class chutebloc : public ComponentOf<chutebloc> {
 public:
  float time = 0;  // the shrink's progress: 0 untouched

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Collision& collision) override;
  void physicsStep() override;

 private:
  Vector3 wholeScale_{1, 1, 1};
};
