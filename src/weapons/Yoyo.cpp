/*
 * Draws the string, steers the yo-yo and runs its power hit, all in one physics step. The counters
 * fall first, then the steering is read, the hit armed and released, and the body frozen or
 * pushed. In that order a release freezes the body in the same step, because the new cooldown is
 * set before the constraints are chosen.
 */
#include "weapons/Yoyo.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 200;
constexpr int kLockSteps = 30;
// The first 50 steps of the cooldown: the yo-yo hangs frozen and its aim stays put.
constexpr int kFrozenFrom = 151;
// At 150 the body is already free but the aim still holds; it follows the stick again from 149.
constexpr int kAimFreeBelow = 150;
const Color kCooling(0.7f, 0.7f, 0.7f, 1);
}  // namespace

void Yoyo::start() {
  handling.startByName(world(), true);
}

void Yoyo::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  Vector2 here = transform()->position().xy();
  // Without a hand both ends of the string meet at the yo-yo and distance is 0.
  Vector2 hand = Bras ? Bras->transform()->position().xy() : here;
  distance = Vector2::distance(here, hand);
  if (filDuYoyo) filDuYoyo->setPositions({here, hand});

  handling.timeFirsAtt += 1;
  yoyoPower -= 1;
  handling.Cooldown -= 1;

  YoyoMoove = handling.readSteering().normalized();
  if (YoyoMoove != Vector2{} && handling.Cooldown < kAimFreeBelow) YoyoPower = YoyoMoove;

  if (handling.Cooldown <= 0) {
    handling.arm(YoyoMoove);
  }

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) {
    if (ExplosionYoyo) {
      // Replayed where the yo-yo hangs.
      ExplosionYoyo->setActive(false);
      ExplosionYoyo->transform()->setPosition(transform()->position());
      ExplosionYoyo->setActive(true);
    }
    yoyoPower = kLockSteps;
    handling.Cooldown = kCooldown;
    if (ImageIsReady) ImageIsReady->color = kCooling;
  }

  if (rb) {
    // The freeze must come second: yoyoPower runs out at cooldown 170, and the freeze keeps the
    // body locked down to 151.
    if (yoyoPower <= 0) rb->setConstraints(Constraints::None);
    if (handling.Cooldown >= kFrozenFrom)
      rb->setConstraints(Constraints::FreezeAll);
    else
      rb->addForce(YoyoMoove * speed * dt);
  }

  // A release this step has set the cooldown to 200, so its grey is not overwritten here.
  if (handling.Cooldown <= 0) {
    if (YOYO) TrailYOYO = YOYO->getComponent<ParticleSystem>();
    if (TrailYOYO) TrailYOYO->colorOverLifetime = {IsBlue ? Color(0, 1, 1, 1) : Color(1, 1, 0, 1), Color(1, 1, 1, 0)};
    if (ImageIsReady) ImageIsReady->color = IsBlue ? Color(0, 0.3f, 1, 1) : Color(1, 0.3f, 0, 1);
  }
}

void Yoyo::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(Bras);
  map.remap(rb);
  map.remap(YOYO);
  map.remap(TrailYOYO);
  map.remap(ExplosionYoyo);
  map.remap(filDuYoyo);
  map.remap(ImageIsReady);
}
