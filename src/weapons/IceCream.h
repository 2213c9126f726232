#pragma once
// The ice cream, a cooldown weapon whose power hit throws its scoop out of the cone;
// a new scoop shows a second later.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class DestroyInTime;

class IceCream : public ComponentOf<IceCream> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  ClipPtr PowerAbility;
  Rigidbody* rb = nullptr;
  GameObject* Montagne = nullptr;  // what the power hit throws
  GameObject* DemoBall = nullptr;  // the scoop on the cone while ready
  DestroyInTime* GameTime = nullptr;  // enabled only while the power hit runs

  IceCream();

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();
  void ActiveDemo();

 private:
  void throwScoop();
};
