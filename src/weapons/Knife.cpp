/*
 * Turns each release into a slash that throws a slice and draws a fading trace. physicsStep
 * updates the aim, arms the weapon when Cooldown allows, and lets slash set the next wait. The
 * trace is then stretched and thinned in the same step, so its first point stays where the slash
 * began while the second follows the knife.
 */
#include "weapons/Knife.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kSlashGap = 20;        // steps between the slashes of a series
constexpr int kSeriesRest = 250;     // steps of rest after the third slash
constexpr int kSlashesPerSeries = 3;
constexpr int kAimFrozenAbove = 150;  // the aim holds while the rest is above this
constexpr float kSliceImpulse = 2;
constexpr int kTraceFollowSteps = 30;
constexpr float kKnockBackForce = 1015;
constexpr float kKnockBackRadius = 1.2f;
}  // namespace

void Knife::start() {
  handling.startFromRegistry();
  if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
  if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
  handling.offerAbility(this);
}

void Knife::PlayEffect() {
  // Cuts a long rest short too: being below 150, it lets the next step take a fresh aim from the
  // stick before slashing.
  handling.Cooldown = -1;
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void Knife::physicsStep() {
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  YoyoMoove = handling.readSteering().normalized();
  // A centred stick keeps the old aim. After a third slash sets 250, the first 100 steps count
  // down to 150 with the aim held; the 101st reaches 149 and follows the stick.
  if (YoyoMoove != Vector2{} && handling.Cooldown < kAimFrozenAbove) YoyoPower = YoyoMoove;
  if (handling.Cooldown <= 0) handling.arm(YoyoMoove);

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) slash();

  if (timeSlach > 0 && TraceKnife) {
    timeSlach -= 1;
    // Point 1 exists by now, because timeSlach is only set above zero in slash, after the line has
    // been given two points.
    TraceKnife->setPosition(1, transform()->position().xy());
  }
  fadeTrace();
}

void Knife::slash() {
  // A slice still in flight is left alone; the slash still counts.
  if (SliceKnife && !SliceKnife->activeSelf()) {
    Pools::launch(SliceKnife, transform()->position().xy(), transform()->rotation());
    // The aim is stored normalised, so how far the stick is tilted does not change the slice's
    // speed.
    if (auto* body = SliceKnife->getComponent<Rigidbody>()) body->addForce(YoyoPower * kSliceImpulse, ForceMode::Impulse);
  }
  handling.Cooldown = kSlashGap;
  numberOfUlt += 1;
  if (TraceKnife) {
    TraceKnife->gameObject()->setActive(true);
    if (TraceKnife->positionCount() < 2) TraceKnife->setPositionCount(2);
    TraceKnife->setPosition(0, transform()->position().xy());
    TraceKnife->setPosition(1, transform()->position().xy());
    TraceKnife->startWidth = TraceKnife->endWidth = 1;
    timeSlach = kTraceFollowSteps;
  }
  if (numberOfUlt == kSlashesPerSeries) {
    // Replaces the short gap set above: slashes one and two leave 20 steps, the third leaves 250
    // and starts a new series.
    handling.Cooldown = kSeriesRest;
    numberOfUlt = 0;
  }
}

void Knife::fadeTrace() {
  if (!TraceKnife || TraceKnife->endWidth <= 0) return;
  TraceKnife->endWidth -= 0.05f;
  TraceKnife->startWidth -= 0.051f;
  // Starting at 1, the width is about 0.082 after the 18th call, so the trace is hidden before the
  // 20-step gap ends.
  if (TraceKnife->startWidth < 0.1f) TraceKnife->gameObject()->setActive(false);
}

void Knife::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(TraceKnife);
  map.remap(SliceKnife);
  map.remap(KnockBack);
  map.remap(KnockBackTaille);
}
