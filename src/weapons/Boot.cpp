/*
 * Drives a jump kick that can set off one explosion. A release throws the leg upwards, starts the
 * cooldown and raises GoOn, which marks the kick as still unspent. The first collision while GoOn
 * is up lowers it and launches the explosion at the boot; later contacts do nothing until the next
 * kick. The trail is white from the kick until the cooldown ends.
 */
#include "weapons/Boot.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "fighter/Jambe.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 200;  // steps between jump kicks
constexpr int kAimFrozenAbove = 150;
constexpr int kKickSteps = 30;
constexpr Vector2 kJump{0, 75};  // impulse on the leg, straight up
constexpr float kLegSpeed = 2000;  // degrees per second
constexpr float kKnockBackForce = 1045;
constexpr float kKnockBackRadius = 1.61f;

// Fades from the full colour to the same colour at zero alpha; a missing trail is ignored.
void setTrail(ParticleSystem* trail, Color colour) {
  if (trail) trail->colorOverLifetime = {colour, colour.withAlpha(0)};
}
}  // namespace

void Boot::start() {
  handling.startByName(world(), true);
  if (YOYO) TrailYOYO = YOYO->getComponent<ParticleSystem>();
  if (vite) vite->revSpeed = kLegSpeed;
  if (vite2) vite2->revSpeed = kLegSpeed;
  if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
  if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
}

void Boot::physicsStep() {
  handling.timeFirsAtt += 1;
  yoyoPower -= 1;
  handling.Cooldown -= 1;

  YoyoMoove = handling.readSteering().normalized();
  // A kick sets Cooldown to 200, so the stored aim holds until the count drops to 149, 51 steps
  // later.
  if (YoyoMoove != Vector2{} && handling.Cooldown < kAimFrozenAbove) YoyoPower = YoyoMoove;
  if (handling.Cooldown <= 0) {
    // The flag is compared before and after arming so that GoOn is cleared only on the step the
    // choice is made.
    bool wasChosen = handling.directionChosen;
    handling.arm(YoyoMoove);
    if (handling.directionChosen && !wasChosen) GoOn = false;
  }

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) {
    yoyoPower = kKickSteps;
    handling.Cooldown = kCooldown;
    if (rb) rb->addForce(kJump, ForceMode::Impulse);
    setTrail(TrailYOYO, Color::white());
    GoOn = true;
  }

  // Ready again: the trail takes the side's colour and an unspent kick is over.
  if (handling.Cooldown <= 0) {
    setTrail(TrailYOYO, IsBlue ? Color(0, 1, 1, 1) : Color(1, 1, 0, 1));
    GoOn = false;
  }
}

void Boot::onCollisionEnter(const Collision&) {
  if (!GoOn) return;
  // Spent before the explosion is checked, so a hit while the last explosion is still active uses
  // up the kick without a new blast or sound.
  GoOn = false;
  if (!ExplosionYoyo || ExplosionYoyo->activeSelf()) return;
  if (handling.source && PowerAbilityExplosion) handling.source->playOneShot(PowerAbilityExplosion);
  Pools::launch(ExplosionYoyo, transform()->position().xy(), transform()->rotation());
}

void Boot::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(vite);
  map.remap(vite2);
  map.remap(YOYO);
  map.remap(TrailYOYO);
  map.remap(ExplosionYoyo);
  map.remap(KnockBack);
  map.remap(KnockBackTaille);
}
