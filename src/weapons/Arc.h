#pragma once
// The bow, a cooldown weapon: held off centre, the arms draw it and it looses an arrow
// every 50 steps; its power hit is a dash of the fighter's body along the aim.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class SpriteRenderer;
class LineRenderer;

class Arc : public ComponentOf<Arc> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  int CooldownUlt = 0;   // the dash's cooldown; the dash may be armed while it is below 0
  int CoolDownShoot = 0;  // steps since the last shot
  ClipPtr PowerAbility;  // the draw
  std::vector<GameObject*> SuperBullet;  // the arrows
  Vector2 BulletSpeed;  // launch impulse in the arrow's frame; y is set to Speed
  float Speed = 0;
  Rigidbody* rb = nullptr;
  SpriteRenderer* gunsprite = nullptr;
  GameObject* AvantBras = nullptr;  // the forearm that draws the string
  GameObject* Bras = nullptr;       // the bow arm, the string's middle while drawing
  GameObject* AttachFil1 = nullptr;
  GameObject* AttachFil2 = nullptr;
  LineRenderer* ArcFil = nullptr;  // the string, three points
  GameObject* PlayerParent = nullptr;
  GameObject* Corps = nullptr;
  float dash = 0;

  void start() override;
  void physicsStep() override;
  void lateUpdate() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: an arrow at once.
  void PlayEffect();

 private:
  void loose();
  void restoreFighter();
};
