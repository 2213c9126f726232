#pragma once
// A body that floats on a water line: the deeper it sits, the harder the water lifts it
// at its keel, damped by its vertical speed, so it rocks under the fighters' weight.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class BoatController : public ComponentOf<BoatController> {
 public:
  float waterLevel = 0;
  float floatHeight = 2;
  float bounceDamp = 0.05f;
  float waterDensity = 0.125f;
  float floatFactor = 0.5f;
  float forceFactor = 0;
  Vector3 actionPoint;
  Vector3 upLift;
  bool playerAttach = false;

  void physicsStep() override;
};
