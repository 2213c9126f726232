#include "weapons/FireGlove.h"

#include "engine/core/ComponentRef.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/GunStep.h"

void FireGlove::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
  ComponentRef<FireGlove> self(this);
  WeaponControl::offerAbility(
      handling.DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      handling.WeaponIcon);
}

void FireGlove::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void FireGlove::physicsStep() {
  GunStep::step(*this, [] {});
}

void FireGlove::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  for (GameObject*& g : arrow) map.remap(g);
  map.remap(SuperBullet);
  map.remap(Fumer);
  map.remap(rb);
  map.remap(gunsprite);
}
