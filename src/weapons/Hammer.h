#pragma once
// The hammer, a charge-bar weapon: swung by the fighter's limbs and pushed along the
// stick; its power hit spins it round its hinge towards the side of the aim.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"

class GameObject;
class Rigidbody;
class LineRenderer;
class Jambe;
class PointEffector;
class CircleCollider;

class Hammer : public ComponentOf<Hammer> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  ClipPtr PowerAbility;
  PointEffector* KnockBack = nullptr;
  CircleCollider* KnockBackTaille = nullptr;

  // The charge: 0 empty, -3.4 full.
  float Propulsion = 0;
  LineRenderer* SwordCharge = nullptr;
  Color Base;
  GameObject* Gaz = nullptr;
  int RecupHit = 0;
  bool zeroAtteintGaz = false;
  Vector2 Powerhit;  // twice the last raw stick vector
  Rigidbody* rbSword = nullptr;  // the hammer's body
  float speed2 = 0;              // spin force of the power hit
  GameObject* Jambe1 = nullptr;
  GameObject* Jambe2 = nullptr;
  Jambe* Jambecode1 = nullptr;
  Jambe* Jambecode2 = nullptr;

  Hammer();

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  void recupstate();

};
