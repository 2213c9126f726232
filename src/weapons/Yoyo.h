#pragma once
// The yo-yo, a cooldown weapon: it hangs from the hand on a drawn string and is steered
// by the stick; its power hit freezes it in place for 50 steps with an explosion, and a
// coloured trail and indicator show when it is ready again. No special ability.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"

class GameObject;
class Rigidbody;
class LineRenderer;
class SpriteRenderer;
class ParticleSystem;

class Yoyo : public ComponentOf<Yoyo> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 YoyoMoove;   // this step's steering
  Vector2 YoyoPower;   // the aim, frozen early in the cooldown
  ClipPtr PowerAbility;

  GameObject* Bras = nullptr;  // the hand at the string's other end
  float speed = 0;             // steering force
  Rigidbody* rb = nullptr;
  int yoyoPower = 0;           // steps of the power hit's lock
  GameObject* YOYO = nullptr;  // carries the trail
  ParticleSystem* TrailYOYO = nullptr;
  GameObject* ExplosionYoyo = nullptr;
  bool IsBlue = false;  // the side's colour: cyan, else yellow
  LineRenderer* filDuYoyo = nullptr;  // the string, two points
  float distance = 0;
  SpriteRenderer* ImageIsReady = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;
};
