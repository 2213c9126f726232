#pragma once
// The bomb thrower, a cooldown weapon: letting go of the stick throws the first free bomb
// of its pool along the aim, spinning, and starts a 70-step cooldown (the thrower turns
// white until it is ready, black again after). A pool with every bomb out throws nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"

class GameObject;
class Rigidbody;
class SpriteRenderer;

class bomb : public ComponentOf<bomb> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;  // the last non-zero aim
  ClipPtr PowerAbility;

  std::vector<GameObject*> SuperBullet;  // the pool
  float Speed = 0;   // throw impulse; the spin is twice it
  int CoolDownShoot = 0;
  Rigidbody* rb = nullptr;
  float speed = 0;   // nudge of the thrower along the aim
  SpriteRenderer* gunsprite = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The first bomb of the pool that is not out, or null.
  GameObject* freeBomb() const;
};
