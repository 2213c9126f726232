#pragma once
// The power gloves, a cooldown weapon on both hands: the power punch dashes both gloves
// along the aim, then fires them off as two fists; the gloves come back later.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class HingeJoint;
class PointEffector;
class CircleCollider;
class PlayerDirection;

class Gauntlet : public ComponentOf<Gauntlet> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 power;  // the aim
  ClipPtr PowerAbility;
  Rigidbody* rb = nullptr;
  float speed = 0;      // dash speed
  float speedMain = 0;  // the other hand's follow speed
  PlayerDirection* Directionplayer = nullptr;  // read for its ColTime
  GameObject* AutreMain = nullptr;    // the other hand
  GameObject* AutreGloves = nullptr;  // the glove on the other hand
  int UltTime = 0;  // steps left of the power punch
  GameObject* Propulse1 = nullptr;
  GameObject* Propulse2 = nullptr;
  GameObject* PunchJet1 = nullptr;
  GameObject* PunchJet2 = nullptr;
  HingeJoint* BoomGrab = nullptr;
  PointEffector* KnockBack = nullptr;
  CircleCollider* KnockBackTaille = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();

 private:
  void powerPunch();
  void showGloves(bool shown);
};
