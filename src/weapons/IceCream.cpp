/*
 * Throws a scoop and shows a fresh one a second later. physicsStep pushes the weapon, reads the
 * stick, arms when the cooldown is over and calls throwScoop on a release; throwScoop hides
 * DemoBall, shoots Montagne and schedules ActiveDemo. A throw enables GameTime, and the end of the
 * cooldown disables it.
 */
#include "weapons/IceCream.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/DestroyInTime.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 150;  // steps between throws
// With the ice cream at 0 degrees the scoop is turned to 180, so -10 along its own y sends it
// along the world's positive y.
constexpr Vector2 kThrow{0, -10};  // impulse in the scoop's own frame, once turned round
constexpr float kNewScoopSeconds = 1;
}  // namespace

// The bound name must match the one passed to invoke in throwScoop.
IceCream::IceCream() { bindMethod("ActiveDemo", &IceCream::ActiveDemo); }

void IceCream::start() {
  WeaponControl::wireByName(world(), PlayerOneOrTwo, source, Manager, gManag, SkinChoose, nullptr);
  rb = getComponent<Rigidbody>();
  if (DemoBall) DemoBall->setActive(true);
  if (Montagne) Montagne->setActive(false);
  ComponentRef<IceCream> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void IceCream::PlayEffect() {
  PowerhitReady = true;
  directionChosen = true;
}

void IceCream::ActiveDemo() {
  if (DemoBall) DemoBall->setActive(true);
}

void IceCream::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  timeFirsAtt += 1;
  Cooldown -= 1;

  if (rb) rb->addForce(direction * maniment * dt);  // still last step's direction

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (direction != Vector2{}) Power = direction;
  // Has to come before the throw: a release in this same step switches GameTime back on, and it
  // then stays on until the cooldown reaches 0 again.
  if (Cooldown <= 0) {
    WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);
    if (GameTime) GameTime->setEnabled(false);
  }

  if (WeaponControl::release(directionChosen, source, PowerAbility)) throwScoop();
}

void IceCream::throwScoop() {
  if (GameTime) GameTime->setEnabled(true);
  if (DemoBall) DemoBall->setActive(false);
  Cooldown = kCooldown;
  Pools::shoot(Montagne, transform()->position().xy(), transform()->rotation() + 180, kThrow);
  invoke("ActiveDemo", kNewScoopSeconds);
}

void IceCream::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(Manager);
  map.remap(rb);
  map.remap(Montagne);
  map.remap(DemoBall);
  map.remap(GameTime);
}
