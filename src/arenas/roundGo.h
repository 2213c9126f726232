#pragma once
// An arena prop that starts spinning 150 steps into the fight, in a sense rolled at start.
#include "engine/core/Component.h"

class Rigidbody;

class roundGo : public ComponentOf<roundGo> {
 public:
  Rigidbody* rb = nullptr;  // not used
  float turnSpeed = 0;      // degrees per step
  int time = 0;             // steps since start
  int sens = 0;             // the roll: above 0 reverses the sense

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;
};
