#pragma once
// A platform that shuttles: a pause, a leg at one velocity, a leg at another, for ever.
// Counters are in physics steps. It moves as a kinematic body, so what it meets is
// pushed aside rather than passed through.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class MovibleObject : public ComponentOf<MovibleObject> {
 public:
  Vector2 Moove1, Moove2;  // velocities in the object's own frame, units per second
  int time1Max = 0, time2Max = 0, timePauseMax = 0;
  int time1Actual = 0, time2Actual = 0, timePauseActual = 0;
  int state = 3;

  void start() override;
  void physicsStep() override;

 private:
  void move(Vector2 velocity);
};
