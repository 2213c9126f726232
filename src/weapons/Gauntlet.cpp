/*
 * Runs the glove's power punch on two counters, Cooldown for arming and UltTime for the stages of
 * the punch. physicsStep reads the stick, keeps the last aim in power, and turns a release into a
 * full UltTime and Cooldown. While UltTime lasts, it calls powerPunch, which picks the stage from
 * the remaining steps: dash, firing the fists, return of the gloves. Both gloves are handled from
 * this one component, the second through AutreGloves.
 */
#include "weapons/Gauntlet.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 239;  // steps; arming opens again at 1
constexpr int kArmsAt = 1;
// The releasing step already counts one down, so the dash covers 149 to 121, or 29 steps. The
// gloves are then hidden from 119 until 35, which is 84 steps.
constexpr int kPunchSteps = 150;
constexpr int kDashUntil = 121;    // the dash runs while UltTime is at least this
constexpr int kFistsFiredAt = 119;
constexpr int kGlovesBackAt = 35;
constexpr float kFistImpulse = 25;
constexpr float kOtherHandSlowdown = 1.7f;
constexpr float kGloveDashShare = 1.2f;  // the glove's own hand dashes this much slower
constexpr float kKnockBackForce = 1060;
constexpr float kKnockBackRadius = 1.1f;

void setSpriteColour(GameObject* object, Color colour) {
  if (auto* sprite = object ? object->getComponent<SpriteRenderer>() : nullptr) sprite->color = colour;
}
}  // namespace

void Gauntlet::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
  if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
  if (BoomGrab) BoomGrab->setEnabled(true);
  handling.offerAbility(this);
}

// With the stick centred and JoystickOnZero false, the next step's release test also runs,
// clearing PowerhitReady and whitening the other glove.
void Gauntlet::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void Gauntlet::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;

  // While the fighter steers upwards, the other hand follows the stick too.
  if (Directionplayer && Directionplayer->ColTime >= 1 && AutreMain)
    if (auto* hand = AutreMain->getComponent<Rigidbody>())
      hand->movePosition(hand->position() + handling.direction * (speedMain / kOtherHandSlowdown) * dt);

  // Read after the other hand has moved, so that hand follows the previous step's direction.
  handling.direction = handling.readSteering().normalized();
  // A release happens with the stick centred, when direction is zero, so the last real aim has to
  // be kept apart. It still changes during a punch, so steering then bends the dash and the fists.
  if (handling.direction != Vector2{}) power = handling.direction;

  // Arming opens at 1, not 0; the release is not gated by the cooldown.
  if (handling.direction.length() > WeaponControl::kArmThreshold &&
      handling.timeFirsAtt > WeaponControl::kWarmUpSteps && handling.Cooldown <= kArmsAt)
    handling.PowerhitReady = true;
  if (handling.direction == Vector2{} && handling.PowerhitReady && !handling.JoystickOnZero) {
    handling.directionChosen = true;
    handling.PowerhitReady = false;
    setSpriteColour(AutreGloves, Color::white());
  }

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) {
    UltTime = kPunchSteps;
    handling.Cooldown = kCooldown;
  } else if (handling.Cooldown > 0) {
    // The releasing step skips this branch, so Cooldown reaches 1 after 238 further steps. The
    // equality test colours the glove once on the way down; the count then goes on to 0.
    handling.Cooldown -= 1;
    if (handling.Cooldown == kArmsAt) setSpriteColour(AutreGloves, Color(0, 0, 0, 1));  // ready again
  }

  if (UltTime > 0) {
    UltTime -= 1;
    powerPunch();
  }
}

void Gauntlet::powerPunch() {
  float dt = world().time().fixedDeltaTime;
  auto* otherGlove = AutreGloves ? AutreGloves->getComponent<Rigidbody>() : nullptr;
  if (UltTime >= kDashUntil) {
    if (otherGlove) otherGlove->movePosition(otherGlove->position() + power * speed * dt);
    // At a speed of 12 the other glove dashes at 12 and this one at 10.
    if (rb) rb->movePosition(rb->position() + power * (speed / kGloveDashShare) * dt);
    if (Propulse1) Propulse1->setActive(true);
    if (Propulse2) Propulse2->setActive(true);
  }
  if (UltTime == kFistsFiredAt) {
    // Hiding comes before the launch, so the gloves' colliders are off when the fists start from
    // the same places.
    showGloves(false);
    // The fists are switched off too, so one still out from an earlier punch is inactive before it
    // is launched again.
    for (GameObject* o : {Propulse1, Propulse2, PunchJet1, PunchJet2})
      if (o) o->setActive(false);
    Pools::launch(PunchJet1, transform()->position().xy(), transform()->rotation());
    // An aim taken from the stick has length 1, so the impulse is 25 however far the stick was
    // pushed.
    if (auto* fist = PunchJet1 ? PunchJet1->getComponent<Rigidbody>() : nullptr)
      fist->addForce(power * kFistImpulse, ForceMode::Impulse);
    if (AutreGloves) {
      Pools::launch(PunchJet2, AutreGloves->transform()->position().xy(), AutreGloves->transform()->rotation());
      if (auto* fist = PunchJet2 ? PunchJet2->getComponent<Rigidbody>() : nullptr)
        fist->addForce(power * kFistImpulse, ForceMode::Impulse);
    }
  }
  if (UltTime == kGlovesBackAt) showGloves(true);
}

void Gauntlet::showGloves(bool shown) {
  for (GameObject* glove : {gameObject(), AutreGloves}) {
    if (!glove) continue;
    if (auto* sprite = glove->getComponent<SpriteRenderer>()) sprite->setEnabled(shown);
    // A glove may carry several colliders, and one left on would still strike while the glove is
    // invisible.
    for (Collider* c : glove->getComponents<Collider>()) c->setEnabled(shown);
  }
}

void Gauntlet::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(Directionplayer);
  map.remap(AutreMain);
  map.remap(AutreGloves);
  map.remap(Propulse1);
  map.remap(Propulse2);
  map.remap(PunchJet1);
  map.remap(PunchJet2);
  map.remap(BoomGrab);
  map.remap(KnockBack);
  map.remap(KnockBackTaille);
}
