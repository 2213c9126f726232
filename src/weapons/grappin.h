#pragma once
// The grappling hook, a cooldown weapon: the hook flies off on a drawn rope when the
// stick is let go, anchors on a wall, the ground, a weapon or a fighter and reels the
// arm in, and comes home after a time, when the arm is close, or at once when it
// touches something untagged.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class HingeJoint;
class LineRenderer;

class grappin : public ComponentOf<grappin> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 power;  // the last non-zero aim
  ClipPtr PowerAbility;

  GameObject* bras = nullptr;  // the arm at the rope's other end
  LineRenderer* filDuGrappin = nullptr;  // the rope, two points
  Rigidbody* rb = nullptr;               // the hook's own body
  float speed = 0;     // steering force on the flying hook
  // Reel speed while anchored, units a second, times the log of the rope's length. A
  // speed of its own: the steering force read as a speed dragged the hand 5-14 units a
  // step, tearing it from the forearm until the ragdoll blew up.
  float reel = 0;
  float shoot = 0;     // launch impulse
  float Distance = 0;  // hook to arm, this step
  GameObject* GrabStatic = nullptr;  // the hook at rest on the weapon
  GameObject* GrabShoot = nullptr;   // the hook in flight
  int GrabCount = 0;   // steps of anchoring left; negative while not anchored
  bool isGrab = false;  // home, ready to fire
  int timeGrab = 0;     // steps until the hook is recalled
  // Holds the hook in the hand while it is home; let go for the flight.
  HingeJoint* GrabJoint = nullptr;
  int timeOut = 0;  // steps since the shot

  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: fire now (only a hook at home fires).
  void PlayEffect();

  // Hides the flying hook and the rope, puts the hook back in the hand and shows the
  // resting hook again.
  void bringHome();

 private:
  void collapseRope();
  void show(GameObject* hook, bool visible);
  void stop();
  Rigidbody* restingBody() const;

  float gripAngle_ = 0;  // the hook's rotation against the hand's when held
};
