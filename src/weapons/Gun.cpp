/*
 * Runs the pistol through GunStep::step, which does the steering, ordinary shots, reload and power
 * hit on this object's fields, and adds two side bullets to that power hit.
 */
#include "weapons/Gun.h"

#include "engine/core/ComponentRef.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
#include "weapons/GunStep.h"

void Gun::start() {
  WeaponControl::wireFromRegistry(PlayerOneOrTwo, source, gManag, SkinChoose, DirPlayer);
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
  ComponentRef<Gun> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void Gun::PlayEffect() {
  PowerhitReady = true;
  directionChosen = true;
}

void Gun::physicsStep() {
  GunStep::step(*this, [this] {
    // The step has just launched SuperBullet straight ahead; with the gun at 90 degrees these two
    // leave at 100 and 80, with the same heavy impulse.
    GunStep::heavyShot(*this, SuperBullet1, GunStep::kSpreadDegrees);
    GunStep::heavyShot(*this, SuperBullet2, -GunStep::kSpreadDegrees);
  });
}

void Gun::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  for (GameObject*& g : arrow) map.remap(g);
  map.remap(SuperBullet);
  map.remap(SuperBullet1);
  map.remap(SuperBullet2);
  map.remap(Fumer);
  map.remap(rb);
  map.remap(gunsprite);
}
