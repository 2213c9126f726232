#pragma once
// A train that crosses the arena on its track: it waits out of sight, runs across at a
// steady speed and waits out of sight at the other end, then comes back the other way.
// The station's lamp turns red 80 units out, which at this speed is warning enough to
// leave the track. It is a kinematic body: it shoves whatever stands on its track and
// touches nothing else.
#include "engine/core/Component.h"

class Train : public ComponentOf<Train> {
 public:
  float speed = 24;        // units per second
  float turnAround = 110;  // |x| at which it stops and waits
  float waitSeconds = 6;   // out of sight between crossings
  float direction = 1;     // +1 runs to the right
  float waited = 0;

  void physicsStep() override;
};
