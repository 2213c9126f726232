#pragma once
// A piece that glides to a point and back for ever, eased, pausing at both ends. With a
// body it is carried there step by step (kinematic), so fighters ride it and are pushed
// by it instead of being jumped through.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

class MovingObjects : public ComponentOf<MovingObjects> {
 public:
  Vector2 WhereToMove;  // world position of the far end
  float Time = 1;       // seconds a way
  float StartDelay = 0, LoopDelay = 0;
  Ease EaseType = Ease::SineInOut;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

 private:
  Routine begin();
  Vector3 target_;
  bool moving_ = false;
};
