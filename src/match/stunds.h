#pragma once
// Holds an arena prop's animation back for a random time, so that props placed
// together do not move in step.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class stunds : public ComponentOf<stunds> {
 public:
  Vector2 DelayTime;           // minimum and maximum delay, seconds of game time
  Component* Anim = nullptr;   // the animation component held back

  stunds();

  void start() override;
  void EnableAnimation();
  void onCloned(const CloneMap& map) override;
};
