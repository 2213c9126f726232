/*
 * Fetches the glove's body and sprite at start and hands each physics step to the shared GunStep
 * code, which gets the whole component and an empty callback; PlayEffect just sets two flags.
 */
#include "weapons/FireGlove.h"

#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/GunStep.h"

void FireGlove::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
  handling.offerAbility(this);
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
