/*
 * Runs a power hit as two step counters, one gating the next release and one timing the fire. The
 * boost is multiplied into the shared handling.maniment and divided out again when the fire ends,
 * so the two must stay paired.
 */
#include "weapons/katana.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 375;  // steps between power hits
constexpr int kFireSteps = 150;
constexpr int kFireOut = 2;  // the fire ends when its counter comes down to this
constexpr float kFireBoost = 10;
}  // namespace

void katana::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  handling.offerAbility(this);
}

void katana::PlayEffect() {
  handling.directionChosen = true;
  // Below zero, so the release check in the next physicsStep passes even in mid-cooldown or while
  // the fire still burns.
  handling.Cooldown = -1;
}

void katana::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  // Still last step's direction.
  if (rb) rb->addForce(handling.direction * handling.maniment * dt);

  handling.aim();
  if (handling.Cooldown <= 0) handling.arm(handling.direction);

  if (FireCooldown > 0) {
    FireCooldown -= 1;
    // Set to 150 on release and lowered from the following step, the counter gets here after 148
    // steps. It passes 2 once per burn, so the boost is divided out once.
    if (FireCooldown == kFireOut) {
      handling.maniment /= kFireBoost;
      if (fire) fire->setActive(false);
    }
  }

  if (handling.Cooldown <= 0 && WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) {
    handling.Cooldown = kCooldown;
    if (fire) fire->setActive(true);
    // A fire still burning keeps its one boost.
    if (FireCooldown <= kFireOut) handling.maniment *= kFireBoost;
    FireCooldown = kFireSteps;
  }
}

void katana::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(fire);
}
