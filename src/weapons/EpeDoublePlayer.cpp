/*
 * Drives the sword from a charge that recupstate refills on a timer and physicsStep spends. Each
 * physics step reads the steering, arms, drains a running thrust, makes the ordinary move and
 * lastly tests for a release, so a RecupHit set there is acted on in the next step. RecupHit
 * decides who steers and which move applies, while Propulsion decides how long a thrust keeps
 * driving. Collisions come in separately: they push the struck body and, after a weapon clash, set
 * choctime, which holds back the ordinary move.
 */
#include "weapons/EpeDoublePlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr float kFull = -3.4f;
// Refilled from 0, ten calls give -3.0, which falls short, and the eleventh gives -3.3, which is
// enough.
constexpr float kReleaseCharge = -3.1f;  // a release needs at least this much charge
constexpr float kRefill = 0.3f;          // per refill call
constexpr float kDrain = 0.07f;          // per step of the thrust
constexpr int kThrustSteps = 100;
constexpr int kThrustAimSteps = 30;  // while RecupHit is at least this, the thrust steers itself
constexpr float kClashSpeed = 15;    // a clash faster than this throws sparks
constexpr int kMaxShock = 70;        // steps
}  // namespace

// The name bound here must match the string that start gives to invokeRepeating.
EpeDoublePlayer::EpeDoublePlayer() { bindMethod("recupstate", &EpeDoublePlayer::recupstate); }

// The refill timer is set up only here, so active must already be true when start runs. Base keeps
// the bar's own colour for physicsStep to restore.
void EpeDoublePlayer::start() {
  if (!active) return;
  invokeRepeating("recupstate", 0.7f, 0.4f);
  if (SwordCharge) Base = SwordCharge->startColor;
}

void EpeDoublePlayer::recupstate() {
  if (!active) return;
  // The test comes before the subtraction, so the charge can pass full for one call: -3.3 becomes
  // -3.6, and the next call sets it to -3.4.
  if (Propulsion > kFull)
    Propulsion -= kRefill;
  else
    Propulsion = kFull;
  WeaponControl::drawCharge(SwordCharge, Propulsion);
}

void EpeDoublePlayer::physicsStep() {
  if (!active) return;
  float dt = world().time().fixedDeltaTime;

  // During a thrust, or for a first fighter's sword that ignores its stick, it steers itself.
  bool readsStick = RecupHit < kThrustAimSteps && (PlayerOneOrTwo || !Player);
  if (!readsStick)
    direction = Powerhit * 0.5f;
  else {
    bool fingerOnStick = false;  // not part of this sword's release rule
    direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, JoyStick, fingerOnStick);
  }
  // A centred stick leaves the last aim in Powerhit, which the thrust then follows. While the
  // sword steers itself, halving and doubling give the same vector back. Stored before
  // normalizing, it makes thrust speed depend on how far the stick was pushed.
  if (direction != Vector2{}) Powerhit = direction * 2;
  direction = direction.normalized();

  // No touch test: centring the stick while holding it releases.
  WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, false);
  timeFirsAtt += 1;
  if (Propulsion <= kFull && zeroAtteintGaz) {
    zeroAtteintGaz = false;
    if (SwordCharge) SwordCharge->startColor = Base;
  }

  if (RecupHit > 0) {
    RecupHit -= 1;
    if (Propulsion <= 0) {
      Propulsion += kDrain;
      WeaponControl::drawCharge(SwordCharge, Propulsion);
      if (rb) rb->movePosition(rb->position() + Powerhit * speed2 * dt);
    } else {
      Powerhit = {};
      Propulsion = 0;
      if (Gaz) Gaz->setActive(false);
      zeroAtteintGaz = true;
    }
  }

  // While RecupHit is above 30 this move stays out of the way of the thrust's own movePosition.
  if (choctime > 0)
    choctime -= 1;
  else if (RecupHit <= kThrustAimSteps && rb)
    rb->movePosition(rb->position() + direction * speed * dt);

  WeaponControl::releaseCharged(directionChosen, Propulsion, kReleaseCharge, timeFirsAtt,
                                {RecupHit, kThrustSteps, Gaz, SwordCharge}, nullptr, nullptr);
}

void EpeDoublePlayer::spark(Vector2 at) {
  // Sparks already showing are left where they are, so of several contacts in one clash the first
  // one places them.
  if (!collision || collision->activeSelf()) return;
  collision->setActive(false);
  collision->setActive(true);
  collision->transform()->setPosition({at.x, at.y, 0});
}

void EpeDoublePlayer::onCollisionEnter(const Collision& c) {
  if (!c.gameObject) return;
  const std::string& tag = c.gameObject->tag();
  const float v = c.relativeVelocity.length();
  const Vector2 own = transform()->position().xy();
  Rigidbody* other = c.rigidbody;

  if (tag == "arme") {
    // A clash at 30 gives 20 steps of stillness; from 105 upwards the cap of 70 applies.
    choctime = std::min(kMaxShock, static_cast<int>(std::nearbyint(v / 1.5f)));
    for (Vector2 p : c.contacts) {
      if (v > kClashSpeed) spark(p);
      rbautre = other;
      if (other) other->addForce((p - own).normalized() * (v + chocpower));
    }
  }
  if (tag == "pointfaible") {
    float s = v / 7;
    for (Vector2 p : c.contacts) {
      if (s > 5) spark(p);
      rbautre = other;
      // The offset is not normalized here, unlike in a weapon clash, so a contact farther from the
      // sword's position pushes harder.
      if (other) other->addForce((p - own) * s * chocpower);
    }
  }
  if (tag == "membre" || tag == "Allfaces") {
    float s = tag == "membre" ? v / 15 + 5.5f : v / 10 + 6.5f;
    for (Vector2 p : c.contacts) {
      float push = s;
      // The first contact gets the full push and lights the sparks, which halves the later ones:
      // at speed 30 a "membre" takes 7.5, then 3.75.
      if (collision && collision->activeSelf())
        push *= 0.5f;
      else
        spark(p);
      rbautre = other;
      if (other) other->addForce((p - own) * push * chocpower);
    }
  }
}

void EpeDoublePlayer::onCloned(const CloneMap& map) {
  map.remap(JoyStick);
  map.remap(DirPlayer);
  map.remap(SwordCharge);
  map.remap(Gaz);
  map.remap(rb);
  map.remap(collision);
  map.remap(rbautre);
}
