#pragma once
// Rides on the knife's thrown slice: from its first step the slice's fighter is
// see-through (except the parts named "Slice Teleportation"); at step 8 the fighter is
// carried, whole, half as far again beyond the slice as its body was short of it (never
// into a wall); at step 15 it is solid again, flung with (xVeloce, yVeloce) / 1.1, and the
// slice is switched off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Collider;

class teleportKnife : public ComponentOf<teleportKnife> {
 public:
  GameObject* Corps = nullptr;          // the fighter's main body part
  GameObject* PointToChange = nullptr;  // the fighter's root
  Vector3 DistanceToTeleport;
  float xVeloce = 0, yVeloce = 0;  // the arrival's velocity, before the division
  int time = 0;                    // steps since the slice was switched on

  void onEnable() override;
  void onDisable() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  static constexpr int kCarryStep = 8;
  static constexpr int kReleaseAfter = 14;
  static constexpr const char* kSliceName = "Slice Teleportation";

 private:
  void release();

  std::vector<Collider*> seeThrough_;  // exactly the colliders the slice switched off
};
