#pragma once
// A pooled bullet or fire ball: disappears a few steps after its first contact, with an
// impact effect unless it is a violet one.
#include "engine/core/Component.h"
#include "weapons/ProjectileBounds.h"

class GameObject;

class ball : public ComponentOf<ball> {
 public:
  GameObject* shootExplosion = nullptr;
  int TimeDestroy = 0;  // the bullet disappears when this counts down to 1
  bool IsViolet = false;       // no impact effect
  bool InstantDestroy = false;  // gone one step after its first contact
  ProjectileBounds bounds;      // leaving it switches the bullet off

  void onEnable() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
