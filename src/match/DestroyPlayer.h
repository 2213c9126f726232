#pragma once
// A break-apart trap: the object named "Player" touching it loses its hinges, and
// every freed part and the face are pushed along the trap's x axis.
#include <vector>

#include "engine/core/Component.h"

class HingeJoint;
class Rigidbody;

class DestroyPlayer : public ComponentOf<DestroyPlayer> {
 public:
  std::vector<HingeJoint*> AllObjects;
  Rigidbody* face = nullptr;
  int speed = 0;  // force, newtons

  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
