/*
 * Pushes the blade along the stick's aim and runs the burning power hit on two step counters. Each
 * physics step pushes with the aim of the step before, reads the new one, arms the hit once
 * Cooldown is at zero or less, burns the fire down and then tries a release. PlayEffect, handed
 * out by start(), fires nothing itself: it sets two fields that the next physics step acts on.
 */
#include "weapons/katana.h"

#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 375;  // steps between power hits
constexpr int kFireSteps = 150;
constexpr int kFireOut = 2;  // the fire ends when its counter comes down to this
constexpr float kFireBoost = 10;
}  // namespace

void katana::start() {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (!source && registry && registry->SoundEffect) source = registry->SoundEffect->getComponent<SoundSource>();
  if (registry && registry->GameManager) gManag = SkinChoose = registry->GameManager->getComponent<GameManager>();
  rb = getComponent<Rigidbody>();
  if (registry) {
    GameObject* bout = PlayerOneOrTwo ? registry->EnemyBout : registry->PlayerBout;
    if (bout) DirPlayer = bout->getComponent<PlayerDirection>();
  }
  // The callback may outlive the weapon, so it holds a checked reference instead of a bare this.
  ComponentRef<katana> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void katana::PlayEffect() {
  directionChosen = true;
  Cooldown = -1;
}

void katana::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  timeFirsAtt += 1;
  Cooldown -= 1;

  // Still last step's direction.
  if (rb) rb->addForce(direction * maniment * dt);

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (direction != Vector2{}) Power = direction;
  if (Cooldown <= 0) WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);

  // The burn-out comes before the release below: if both fall in one step, maniment is divided
  // first and boosted again after. From 150 the counter reaches 2 after 148 steps, then runs on to
  // 0 without dividing twice.
  if (FireCooldown > 0) {
    FireCooldown -= 1;
    if (FireCooldown == kFireOut) {
      maniment /= kFireBoost;
      if (fire) fire->setActive(false);
    }
  }

  if (Cooldown <= 0 && WeaponControl::release(directionChosen, source, PowerAbility)) {
    Cooldown = kCooldown;
    if (fire) fire->setActive(true);
    // A fire still burning keeps its one boost.
    if (FireCooldown <= kFireOut) maniment *= kFireBoost;
    FireCooldown = kFireSteps;
  }
}

void katana::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(rb);
  map.remap(fire);
}
