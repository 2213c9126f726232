#pragma once
// The portal gun, a cooldown weapon: each power hit launches one of its two linked
// portals from the barrel, the second portal first, then the first, and so on; a shot
// may follow 20 steps after the last. No special ability.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"

class GameObject;
class Rigidbody;
class SpriteRenderer;

class PortalGun : public ComponentOf<PortalGun> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;  // the last non-zero aim
  Rigidbody* rb = nullptr;

  GameObject* SuperBullet1 = nullptr;
  GameObject* SuperBullet2 = nullptr;
  Vector2 BulletSpeed;  // launch impulse in the portal's own frame; x is -Speed at every shot
  float Speed = 0;
  int TimePortal = 0;   // 0: SuperBullet2 goes next, else SuperBullet1
  ClipPtr PowerAbility1, PowerAbility2;  // the shots of SuperBullet2 and SuperBullet1
  SpriteRenderer* gunsprite = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;
};
