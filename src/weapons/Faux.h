#pragma once
// The scythe, a cooldown weapon: its power hit is a ghost swing, the blade four times
// as long, translucent and intangible, driven round along its own axis, then snapped
// back and held in line with the arm.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;

class Faux : public ComponentOf<Faux> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  ClipPtr PowerAbility;
  Rigidbody* rb = nullptr;  // its object also carries the hinge, the collider and the sprite
  Rigidbody* Bras = nullptr;
  GameObject* Effect = nullptr;  // shown while the cooldown runs

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();

 private:
  void ghostSwing();
  void endSwing();
};
