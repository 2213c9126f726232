#pragma once
// The long sword, a charge-bar weapon: swung by the fighter's limbs, its power hit a
// thrust along the aim once the bar is full and the stick let go.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"

class GameObject;
class Rigidbody;
class LineRenderer;
class Jambe;

class Sword : public ComponentOf<Sword> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  ClipPtr PowerAbility;

  // The charge: 0 empty, -3.4 full.
  float Propulsion = 0;
  LineRenderer* SwordCharge = nullptr;
  Color Base;
  GameObject* Gaz = nullptr;
  int RecupHit = 0;
  bool zeroAtteintGaz = false;
  Vector2 Powerhit;  // twice the last raw stick vector
  Rigidbody* rbSword = nullptr;
  float speed2 = 0;
  GameObject* Jambe1 = nullptr;
  GameObject* Jambe2 = nullptr;
  Jambe* Jambecode1 = nullptr;
  Jambe* Jambecode2 = nullptr;

  Sword();

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  void recupstate();

};
