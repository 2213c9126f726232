/*
 * Runs its weapon through GunStep::step, which reads the stick, fires the ordinary shots and
 * releases the power hit on this component's own fields. start fills in the body, sprite and
 * references that the step then uses.
 */
#include "weapons/FireGlove.h"

#include "engine/core/ComponentRef.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "weapons/GunStep.h"

void FireGlove::start() {
  WeaponControl::wireFromRegistry(PlayerOneOrTwo, source, gManag, SkinChoose, DirPlayer);
  if (AllFindGameObjects::instance) Manager = AllFindGameObjects::instance->GameManager;
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
  ComponentRef<FireGlove> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void FireGlove::PlayEffect() {
  // GunStep tests directionChosen outside its cooldown check, so the button fires on the next step
  // even mid-cooldown.
  PowerhitReady = true;
  directionChosen = true;
}

void FireGlove::physicsStep() {
  // No side shots: the power hit is SuperBullet alone.
  GunStep::step(*this, [] {});
}

void FireGlove::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(Manager);
  for (GameObject*& g : arrow) map.remap(g);
  map.remap(SuperBullet);
  map.remap(Fumer);
  map.remap(rb);
  map.remap(gunsprite);
}
