#pragma once
// The boots, a cooldown weapon on the fighter's leg: the legs swing fast on their own,
// and the power hit is a jump kick that explodes at its first contact.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"

class GameObject;
class Rigidbody;
class ParticleSystem;
class PointEffector;
class CircleCollider;
class Jambe;

class Boot : public ComponentOf<Boot> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 YoyoMoove;  // this step's steering
  Vector2 YoyoPower;  // the aim
  ClipPtr PowerAbility;
  ClipPtr PowerAbilityExplosion;
  Rigidbody* rb = nullptr;  // the booted leg
  Jambe* vite = nullptr;
  Jambe* vite2 = nullptr;
  int yoyoPower = 0;
  GameObject* YOYO = nullptr;  // carries the trail
  ParticleSystem* TrailYOYO = nullptr;
  GameObject* ExplosionYoyo = nullptr;
  bool IsBlue = false;  // side colour: cyan when true, yellow when false
  bool GoOn = false;    // a jump kick is under way: the next contact explodes
  PointEffector* KnockBack = nullptr;
  CircleCollider* KnockBackTaille = nullptr;

  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
