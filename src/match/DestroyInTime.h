#pragma once
// Switches its own object off a number of steps after it was enabled.
#include "engine/core/Component.h"

class DestroyInTime : public ComponentOf<DestroyInTime> {
 public:
  int time = 0;
  int timeToDesactive = 50;

  void onEnable() override;
  void physicsStep() override;
};
