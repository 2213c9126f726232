/*
 * Throws a scoop and keeps up the look of the cone around it. physicsStep pushes the body, aims,
 * and arms the weapon once Cooldown has run out; a release goes to throwScoop, which hides
 * DemoBall, launches Montagne and schedules ActiveDemo to show DemoBall again.
 */
#include "weapons/IceCream.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/DestroyInTime.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 150;  // steps between throws
constexpr Vector2 kThrow{0, -10};  // impulse in the scoop's own frame, once turned round
constexpr float kNewScoopSeconds = 1;
}  // namespace

// throwScoop invokes the method by this string, so a rename must change both.
IceCream::IceCream() { bindMethod("ActiveDemo", &IceCream::ActiveDemo); }

void IceCream::start() {
  handling.startByName(world(), false);
  rb = getComponent<Rigidbody>();
  if (DemoBall) DemoBall->setActive(true);
  if (Montagne) Montagne->setActive(false);
  handling.offerAbility(this);
}

void IceCream::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void IceCream::ActiveDemo() {
  if (DemoBall) DemoBall->setActive(true);
}

void IceCream::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  if (rb) rb->addForce(handling.direction * handling.maniment * dt);  // still last step's direction

  handling.aim();
  if (handling.Cooldown <= 0) {
    handling.arm(handling.direction);
    // Has to come before the release below: a throw in this same step switches GameTime back on.
    if (GameTime) GameTime->setEnabled(false);
  }

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) throwScoop();
}

void IceCream::throwScoop() {
  if (GameTime) GameTime->setEnabled(true);
  if (DemoBall) DemoBall->setActive(false);
  // Set after this step's countdown, so arming resumes on the 150th step from here.
  handling.Cooldown = kCooldown;
  // The half turn reverses the downward impulse: with the cone at 0 degrees the scoop is at 180,
  // and (0, -10) in its frame drives it upwards.
  Pools::shoot(Montagne, transform()->position().xy(), transform()->rotation() + 180, kThrow);
  invoke("ActiveDemo", kNewScoopSeconds);
}

void IceCream::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(Montagne);
  map.remap(DemoBall);
  map.remap(GameTime);
}
