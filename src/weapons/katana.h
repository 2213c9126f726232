#pragma once
// The katana, a cooldown weapon: its power hit sets the blade on fire and makes it
// swing ten times harder for a while.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;

class katana : public ComponentOf<katana> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;  // the last non-zero aim
  ClipPtr PowerAbility;
  Rigidbody* rb = nullptr;
  GameObject* fire = nullptr;
  int FireCooldown = 0;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now, whatever the cooldown.
  void PlayEffect();
};
