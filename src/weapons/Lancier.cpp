/*
 * Turns the steering into two opposite forces on the arms, whether or not a power hit is ready,
 * since the cooldown holds back only the arming. The release test comes last in the step, so a hit
 * armed by the stick can go off in that same step. The button sets the same two flags and leaves
 * the rest to the next step.
 */
#include "weapons/Lancier.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 5;  // steps
}  // namespace

void Lancier::start() {
  WeaponControl::wireFromRegistry(PlayerOneOrTwo, source, gManag, SkinChoose, DirPlayer);
  rb = getComponent<Rigidbody>();
  ComponentRef<Lancier> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void Lancier::PlayEffect() {
  // Cooldown is left alone because the release test in physicsStep() does not look at it: a press
  // goes through even during the cooldown.
  PowerhitReady = true;
  directionChosen = true;
}

void Lancier::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  timeFirsAtt += 1;
  Cooldown -= 1;

  // Still last step's direction: one arm pushes the lance, the other pulls back.
  if (Bras) Bras->addForce(direction * maniment * dt);
  if (AutreBras) AutreBras->addForce(-(direction * ReculLance * dt));

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, Joystick, JoystickOnZero).normalized();
  if (direction != Vector2{}) Power = direction;
  if (Cooldown <= 0) WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);

  // The count then goes 4, 3, 2, 1, 0, so arming resumes on the fifth step.
  if (WeaponControl::release(directionChosen, source, PowerAbility)) Cooldown = kCooldown;
}

void Lancier::onCloned(const CloneMap& map) {
  map.remap(Joystick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(Bras);
  map.remap(AutreBras);
  map.remap(rb);
}
