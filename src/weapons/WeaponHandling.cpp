/*
 * Fills a weapon's sound source and steering at its start, through the registry or by object
 * names, and repoints its outside references when it is cloned.
 */
#include "weapons/WeaponHandling.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"

void WeaponHandling::startFromRegistry() {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (!registry) return;
  if (!source && registry->SoundEffect) source = registry->SoundEffect->getComponent<SoundSource>();
  // Unlike the sound source, DirPlayer is replaced even if it was already set, provided the
  // fighter's object exists.
  if (GameObject* bout = PlayerOneOrTwo ? registry->EnemyBout : registry->PlayerBout)
    DirPlayer = bout->getComponent<PlayerDirection>();
}

void WeaponHandling::startByName(World& world, bool takePilot) {
  if (!source)
    if (GameObject* sounds = world.find("SoundEffect")) source = sounds->getComponent<SoundSource>();
  // The first fighter's DirPlayer stays as it was.
  if (takePilot && PlayerOneOrTwo)
    if (GameObject* bout = world.find("bout2")) DirPlayer = bout->getComponent<PlayerDirection>();
}

void WeaponHandling::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
}
