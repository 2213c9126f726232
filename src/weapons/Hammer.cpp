/*
 * Runs a charge bar that fills on a timer and drains during the power hit. recupstate lowers
 * Propulsion towards -3.4 while physicsStep steers the body and hands the last aim to both limbs.
 * While RecupHit counts down, the same step spins the body and drains the bar back towards zero. A
 * bar that runs out sets zeroAtteintGaz, which leaves the limbs without drive until the charge is
 * full again.
 */
#include "weapons/Hammer.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "fighter/Jambe.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr float kFull = -3.4f;
constexpr float kRefill = 0.35f;  // per refill call
constexpr float kDrain = 0.07f;   // per step of the spin
constexpr int kThrustSteps = 100;
constexpr int kThrustAimSteps = 30;  // while RecupHit is at least this, the spin steers itself
constexpr float kKnockBackForce = 1035;
constexpr float kKnockBackRadius = 1.1f;
constexpr int kForegroundOrder = 40;  // the bar draws over the fighters
}  // namespace

// start schedules the method by this string, so the two must match.
Hammer::Hammer() { bindMethod("recupstate", &Hammer::recupstate); }

void Hammer::start() {
  handling.startByName(world(), true);
  invokeRepeating("recupstate", 0.7f, 0.4f);
  if (SwordCharge) {
    Base = SwordCharge->startColor;
    SwordCharge->sortingOrder = kForegroundOrder;
  }
  if (Jambe1) Jambecode1 = Jambe1->getComponent<Jambe>();
  if (Jambe2) Jambecode2 = Jambe2->getComponent<Jambe>();
  if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
  if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
}

// From 0, nine calls reach -3.15 and the tenth overshoots to -3.5, which already counts as full;
// the eleventh settles it at -3.4.
void Hammer::recupstate() {
  if (Propulsion > kFull)
    Propulsion -= kRefill;
  else
    Propulsion = kFull;
  WeaponControl::drawCharge(SwordCharge, Propulsion);
}

void Hammer::physicsStep() {
  float dt = world().time().fixedDeltaTime;

  // Runs before the steering is read, so the limbs get the Powerhit the last step left, already
  // cleared if the bar is spent.
  if (Jambecode1) Jambecode1->WeaponMoove = Powerhit;
  if (Jambecode2) Jambecode2->WeaponMoove = Powerhit;

  // Halving undoes the doubling below, so the aim holds itself: a stick at (0.6, 0) is stored as
  // (1.2, 0) and read back as (0.6, 0).
  if (RecupHit >= kThrustAimSteps)
    handling.direction = Powerhit * 0.5f;
  else
    handling.direction = handling.readSteering();
  if (handling.direction != Vector2{}) Powerhit = handling.direction * 2;
  handling.direction = handling.direction.normalized();

  handling.arm(handling.direction);
  handling.timeFirsAtt += 1;

  if (Propulsion <= kFull && zeroAtteintGaz) {
    zeroAtteintGaz = false;
    if (SwordCharge) SwordCharge->startColor = Base;
  }
  // Spent: no drive to the limbs until the bar is full again.
  if (zeroAtteintGaz) Powerhit = {};

  if (RecupHit <= 0 && rbSword) rbSword->addForce(handling.direction * handling.maniment * dt);

  if (RecupHit > 0) {
    RecupHit -= 1;
    // With no refill in between, the 49th drain takes a bar of -3.4 to 0.03 and the next step ends
    // the drive; refills from recupstate delay this.
    if (Propulsion <= 0) {
      Propulsion += kDrain;
      WeaponControl::drawCharge(SwordCharge, Propulsion);
      // Spun round the hinge towards the side of the aim; a vertical aim gives no spin.
      if (rbSword && Powerhit.x < 0) rbSword->addRelativeForce({0, speed2 * dt});
      if (rbSword && Powerhit.x > 0) rbSword->addRelativeForce({0, -speed2 * dt});
    } else {
      Powerhit = {};
      Propulsion = 0;
      if (Gaz) Gaz->setActive(false);
      zeroAtteintGaz = true;
    }
  }

  // Comes last, so a spin started here gets its first push and drain on the next step.
  WeaponControl::releaseCharged(handling.directionChosen, Propulsion, kFull, handling.timeFirsAtt,
                                {RecupHit, kThrustSteps, Gaz, SwordCharge}, handling.source, PowerAbility);
}

void Hammer::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(KnockBack);
  map.remap(KnockBackTaille);
  map.remap(SwordCharge);
  map.remap(Gaz);
  map.remap(rbSword);
  map.remap(Jambe1);
  map.remap(Jambe2);
  map.remap(Jambecode1);
  map.remap(Jambecode2);
}
