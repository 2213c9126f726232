/*
 * Each physics step counts the rest down, reads the steering and settles the aim, then lets the
 * stick arm a slash once the rest is over. A release is carried out within the same step: slash()
 * launches the slice, restarts the trace and sets the next rest. PlayEffect() only changes state
 * that the next step acts on, so slashes from the button and from the stick share one path and one
 * series count.
 */
#include "weapons/Knife.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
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
  WeaponControl::wireFromRegistry(PlayerOneOrTwo, source, gManag, SkinChoose, DirPlayer);
  if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
  if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
  // The callback may be pressed after the knife is gone, so it holds a ComponentRef and tests it
  // instead of keeping a bare pointer.
  ComponentRef<Knife> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void Knife::PlayEffect() {
  // Ends the rest and also frees the aim, which is held while Cooldown is 150 or more.
  Cooldown = -1;
  PowerhitReady = true;
  directionChosen = true;
}

void Knife::physicsStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;

  YoyoMoove = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, Joystick, JoystickOnZero).normalized();
  // A centred stick leaves the aim as it was, so letting go still throws along the last direction.
  // After a third slash the count runs down from 250: the aim holds for 100 steps and follows
  // again at 149.
  if (YoyoMoove != Vector2{} && Cooldown < kAimFrozenAbove) YoyoPower = YoyoMoove;
  if (Cooldown <= 0) WeaponControl::arm({PowerhitReady, directionChosen}, YoyoMoove, timeFirsAtt, JoystickOnZero);

  if (WeaponControl::release(directionChosen, source, PowerAbility)) slash();

  if (timeSlach > 0 && TraceKnife) {
    timeSlach -= 1;
    TraceKnife->setPosition(1, transform()->position().xy());
  }
  fadeTrace();
}

void Knife::slash() {
  // A slice still in flight is left alone; the slash still counts.
  if (SliceKnife && !SliceKnife->activeSelf()) {
    Pools::launch(SliceKnife, transform()->position().xy(), transform()->rotation());
    if (auto* body = SliceKnife->getComponent<Rigidbody>()) body->addForce(YoyoPower * kSliceImpulse, ForceMode::Impulse);
  }
  Cooldown = kSlashGap;
  numberOfUlt += 1;
  if (TraceKnife) {
    TraceKnife->gameObject()->setActive(true);
    if (TraceKnife->positionCount() < 2) TraceKnife->setPositionCount(2);
    TraceKnife->setPosition(0, transform()->position().xy());
    TraceKnife->setPosition(1, transform()->position().xy());
    TraceKnife->startWidth = TraceKnife->endWidth = 1;
    timeSlach = kTraceFollowSteps;
  }
  // The third slash replaces the short gap set above, so the rests run 20, 20, 250.
  if (numberOfUlt == kSlashesPerSeries) {
    Cooldown = kSeriesRest;
    numberOfUlt = 0;
  }
}

void Knife::fadeTrace() {
  if (!TraceKnife || TraceKnife->endWidth <= 0) return;
  TraceKnife->endWidth -= 0.05f;
  TraceKnife->startWidth -= 0.051f;
  // From width 1 the start falls to about 0.082 on the 18th call, so the trace is hidden before a
  // 20-step gap ends; the next slash switches it on again.
  if (TraceKnife->startWidth < 0.1f) TraceKnife->gameObject()->setActive(false);
}

void Knife::onCloned(const CloneMap& map) {
  map.remap(Joystick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(TraceKnife);
  map.remap(SliceKnife);
  map.remap(KnockBack);
  map.remap(KnockBackTaille);
}
