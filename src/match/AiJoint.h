#pragma once
// On each joint of a survival computer fighter: a weapon touching it kills the fighter.
#include "engine/core/Component.h"

class AiJoint : public ComponentOf<AiJoint> {
 public:
  void onCollisionEnter(const Collision& collision) override;
};
