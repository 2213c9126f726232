#pragma once
// The lance, a cooldown weapon pushed forward by the holding arm while the other arm
// pulls back; its power hit is only a sound, the thrust comes from the arms.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class Rigidbody;

class Lancier : public ComponentOf<Lancier> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  ClipPtr PowerAbility;
  Rigidbody* Bras = nullptr;       // the arm that holds the lance
  Rigidbody* AutreBras = nullptr;  // the other arm
  float ReculLance = 0;            // recoil factor for the other arm
  Rigidbody* rb = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();
};
