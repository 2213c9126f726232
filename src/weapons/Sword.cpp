/*
 * Turns the steering into limb drive and a charged thrust. A repeating timer pushes Propulsion
 * down towards full, while physicsStep steers, arms the hit and spends the charge on moving the
 * body. Both write the same Propulsion, so refills go on during a thrust. The release check ends
 * the step, so a new thrust first moves on the next one.
 */
#include "weapons/Sword.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "fighter/Jambe.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr float kFull = -3.4f;          // the charge a release needs
constexpr float kAlmostFull = -3.1f;    // the limbs get their drive back from here
constexpr float kRefill = 0.35f;        // per refill call
constexpr float kDrain = 0.07f;         // per step of the thrust
constexpr int kThrustSteps = 100;
constexpr int kThrustAimSteps = 30;     // while RecupHit is at least this, the thrust steers itself
}  // namespace

Sword::Sword() { bindMethod("recupstate", &Sword::recupstate); }

void Sword::start() {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (!handling.source && registry && registry->SoundEffect)
    handling.source = registry->SoundEffect->getComponent<SoundSource>();
  invokeRepeating("recupstate", 0.7f, 0.4f);
  // Kept because a thrust darkens the bar and physicsStep restores this colour at full charge.
  if (SwordCharge) Base = SwordCharge->startColor;
  if (Jambe1) Jambecode1 = Jambe1->getComponent<Jambe>();
  if (Jambe2) Jambecode2 = Jambe2->getComponent<Jambe>();
  if (handling.PlayerOneOrTwo && registry && registry->EnemyBout)
    handling.DirPlayer = registry->EnemyBout->getComponent<PlayerDirection>();
}

// From 0, ten calls reach about -3.5, past full, and the eleventh sets exactly -3.4.
void Sword::recupstate() {
  if (Propulsion > kFull)
    Propulsion -= kRefill;
  else
    Propulsion = kFull;
  WeaponControl::drawCharge(SwordCharge, Propulsion);
}

void Sword::physicsStep() {
  float dt = world().time().fixedDeltaTime;

  // The limbs get the Powerhit left by the previous step, so clearing it below reaches them a step
  // later.
  if (Jambecode1) Jambecode1->WeaponMoove = Powerhit;
  if (Jambecode2) Jambecode2->WeaponMoove = Powerhit;

  if (RecupHit >= kThrustAimSteps) {
    // Halving here and doubling below give back the same vector, so the aim holds whatever the
    // stick does.
    handling.direction = Powerhit * 0.5f;
  } else {
    handling.direction = handling.readSteering();
  }
  if (handling.direction != Vector2{}) Powerhit = handling.direction * 2;
  handling.direction = handling.direction.normalized();

  handling.arm(handling.direction);
  handling.timeFirsAtt += 1;

  if (Propulsion <= kFull && zeroAtteintGaz) {
    zeroAtteintGaz = false;
    if (SwordCharge) SwordCharge->startColor = Base;
  }
  // After a spent charge the limbs stay undriven: nine refills from 0 reach about -3.15, which
  // passes -3.1.
  if (zeroAtteintGaz && Propulsion > kAlmostFull) Powerhit = {};

  if (RecupHit > 0) {
    RecupHit -= 1;
    // Without refills, 49 drains take -3.4 just past 0, so the charge ends before the 100 steps
    // do.
    if (Propulsion <= 0) {
      Propulsion += kDrain;
      WeaponControl::drawCharge(SwordCharge, Propulsion);
      if (rbSword) rbSword->movePosition(rbSword->position() + Powerhit * speed2 * dt);
    } else {
      // The charge is used up.
      Powerhit = {};
      Propulsion = 0;
      if (Gaz) Gaz->setActive(false);
      zeroAtteintGaz = true;
    }
  }

  WeaponControl::releaseCharged(handling.directionChosen, Propulsion, kFull, handling.timeFirsAtt,
                                {RecupHit, kThrustSteps, Gaz, SwordCharge}, handling.source, PowerAbility);
}

void Sword::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(SwordCharge);
  map.remap(Gaz);
  map.remap(rbSword);
  map.remap(Jambe1);
  map.remap(Jambe2);
  map.remap(Jambecode1);
  map.remap(Jambecode2);
}
