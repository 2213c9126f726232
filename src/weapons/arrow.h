#pragma once
// A pooled arrow: turns into its flight direction until it touches something, then
// sticks, unturning, and disappears a few steps later with an impact effect.
#include "engine/core/Component.h"
#include "weapons/ProjectileBounds.h"

class GameObject;
class Rigidbody;

class arrow : public ComponentOf<arrow> {
 public:
  Rigidbody* rb = nullptr;
  float angleRot = 0;  // degrees between the sprite's orientation and its flight direction
  bool HasTouch = false;
  int TimeDestroy = 0;  // the arrow disappears when this counts down to 1
  bool DestroyOnHit = false;  // a ground contact makes it disappear sooner
  GameObject* shootExplosion = nullptr;
  ProjectileBounds bounds;  // leaving it switches the arrow off

  void start() override;
  void onEnable() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
