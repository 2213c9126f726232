#pragma once
// The boomerang, a cooldown weapon without a cooldown: held on a hinge in the hand,
// thrown spinning along the aim when the stick is let go, pulled back towards the
// hand by a spring that grows with the square of the distance, kicked home after a
// hit, and caught again once it has been away for more than 20 steps and is close.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class HingeJoint;

class Boomerang : public ComponentOf<Boomerang> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 power;  // the last non-zero aim
  ClipPtr PowerAbility;

  GameObject* bras = nullptr;  // the throwing hand
  Rigidbody* rb = nullptr;
  float speed = 0;         // throw impulse; the spin is 5 times it
  float retrunspeed = 0;   // strength of the pull home
  float Distance = 0;      // to the hand, this step
  HingeJoint* BoomGrab = nullptr;  // enabled: held in the hand
  int timeToRetakeBoomerang = 0;
  float Veloce = 0;
  GameObject* AutreBoomerang = nullptr;  // the second piece, which changes layer with it
  int TimeRepear = 0;
  int InitialLayer = 0;
  GameObject* explosion = nullptr;  // the hit effect
  int timeRecoverBoomerang = 0;

  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: throw now (only a boomerang in the hand can be thrown).
  void PlayEffect();

  bool held() const;

 private:
  void passThrough(int steps);
  void flash(Vector2 point);
  Vector2 towardsHand() const;

  float gripAngle_ = 0;  // the boomerang's rotation against the hand's when held
};
