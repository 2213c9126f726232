/*
 * Connects the gun to the step in GunStep, which steers, arms and fires it, and adds two side
 * bullets to the power hit, turned 10 degrees either way from the heavy one.
 */
#include "weapons/Gun.h"

#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/GunStep.h"

void Gun::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
  handling.offerAbility(this);
}

void Gun::PlayEffect() {
  // The step launches on directionChosen without testing Cooldown itself.
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void Gun::physicsStep() {
  GunStep::step(*this, [this] {
    GunStep::heavyShot(*this, SuperBullet1, GunStep::kSpreadDegrees);
    GunStep::heavyShot(*this, SuperBullet2, -GunStep::kSpreadDegrees);
  });
}

void Gun::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  for (GameObject*& g : arrow) map.remap(g);
  map.remap(SuperBullet);
  map.remap(SuperBullet1);
  map.remap(SuperBullet2);
  map.remap(Fumer);
  map.remap(rb);
  map.remap(gunsprite);
}
