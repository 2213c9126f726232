#pragma once
// The knife, a cooldown weapon with no movement of its own: its power hit is a slash
// that throws a slice along the aim, three slashes 20 steps apart, then a long rest.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class LineRenderer;
class PointEffector;
class CircleCollider;

class Knife : public ComponentOf<Knife> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 YoyoMoove;  // this step's steering
  Vector2 YoyoPower;  // the aim
  ClipPtr PowerAbility;
  int numberOfUlt = 0;  // slashes in the current series of three
  LineRenderer* TraceKnife = nullptr;
  int timeSlach = 0;  // steps the trace's end still follows the knife
  GameObject* SliceKnife = nullptr;
  PointEffector* KnockBack = nullptr;
  CircleCollider* KnockBackTaille = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: a slash now, whatever the cooldown.
  void PlayEffect();

 private:
  void slash();
  void fadeTrace();
};
