#pragma once
// A break-apart trap: the object named "Player" touching it loses its hinges, and the
// freed parts fall apart as they are; the push along the trap's forward axis is
// nothing in the plane of the fight.
#include <vector>

#include "engine/core/Component.h"

class HingeJoint;
class Rigidbody;

class DestroyPlayer : public ComponentOf<DestroyPlayer> {
 public:
  std::vector<HingeJoint*> AllObjects;
  Rigidbody* face = nullptr;
  int speed = 0;  // force along the forward axis, newtons

  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
