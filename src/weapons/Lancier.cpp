/*
 * Drives the lance through two arm bodies, pushing Bras along the aim and AutreBras against it,
 * each by its own factor. A release launches nothing and only restarts a five-step cooldown.
 */
#include "weapons/Lancier.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 5;  // steps
}  // namespace

void Lancier::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  handling.offerAbility(this);
}

void Lancier::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void Lancier::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  // Still last step's direction: one arm pushes the lance, the other pulls back.
  if (Bras) Bras->addForce(handling.direction * handling.maniment * dt);
  if (AutreBras) AutreBras->addForce(-(handling.direction * ReculLance * dt));

  // Read after the forces, so a new aim reaches the arms one step later.
  handling.aim();
  if (handling.Cooldown <= 0) handling.arm(handling.direction);

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) handling.Cooldown = kCooldown;
}

// Covers each raw pointer in the header; a new pointer field needs its line here.
void Lancier::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(Bras);
  map.remap(AutreBras);
  map.remap(rb);
}
