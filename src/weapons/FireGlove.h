#pragma once
// The fire glove: fires fire balls on its own while the stick is held off centre, four
// then a reload, like the pistol; its power hit is one heavy fire ball.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class SpriteRenderer;

class FireGlove : public ComponentOf<FireGlove> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  float speed = 0;  // nudge of the gun along the aim when it fires
  ClipPtr PowerAbility;         // the ordinary shot
  ClipPtr PowerAbilityBigShot;  // the power hit
  std::vector<GameObject*> arrow;  // the ordinary fire balls
  GameObject* SuperBullet = nullptr;
  Vector2 BulletSpeed;  // launch impulse in the bullet's frame; y is set to Speed
  float Speed = 0;
  int CoolDownShoot = 0;  // steps since the last shot attempt
  int ShootNumber = 0;    // shots since the last reload
  int ReloadTime = 0;
  GameObject* Fumer = nullptr;  // smoke when a reload starts
  Rigidbody* rb = nullptr;
  SpriteRenderer* gunsprite = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();
};
