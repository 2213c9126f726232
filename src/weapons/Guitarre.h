#pragma once
// The guitar, a cooldown weapon whose power hit is one of three, drawn at random each
// time: a laser, an upward blast that follows the guitar, or a burst of notes.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class SpriteRenderer;

class Guitarre : public ComponentOf<Guitarre> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  Rigidbody* rb = nullptr;
  int StatePower = 0;  // the next power hit: 0 laser, 1 upward blast, 2 notes
  GameObject* Laser = nullptr;
  GameObject* UpSouffle = nullptr;
  GameObject* RandomAttackNote = nullptr;
  SpriteRenderer* symboleUlt = nullptr;
  ClipPtr PowerAbilityATTACK, PowerAbilityMONTE, PowerAbilitySTAGNE;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();

 private:
  void powerHit();
};
