#pragma once
// A train that crosses the arena on its track: it waits out of sight, runs across at a
// steady speed and waits out of sight at the other end, then comes back the other way.
// The station's lamp turns red 80 units out, which at this speed is warning enough to
// leave the track. Its collider is a trigger moved by a kinematic body: it passes
// through the arena's walls and floors, and whatever it overlaps on its way (a fighter,
// a dropped weapon) is thrown ahead of it once per crossing, never pinned against a wall.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;

class Train : public ComponentOf<Train> {
 public:
  float speed = 24;        // units per second
  float turnAround = 110;  // |x| at which it stops and waits
  float waitSeconds = 6;   // out of sight between crossings
  float direction = 1;     // +1 runs to the right
  float waited = 0;
  Vector2 knock{12, 9};    // velocity given to what it hits, x along its run

  void physicsStep() override;
  void onTriggerEnter(Collider* other) override;
  void onCloned(const CloneMap& map) override;

 private:
  std::vector<GameObject*> knocked_;  // hit on this crossing
};
