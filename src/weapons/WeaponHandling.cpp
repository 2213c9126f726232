#include "weapons/WeaponHandling.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"

void WeaponHandling::startFromRegistry() {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (!registry) return;
  if (!source && registry->SoundEffect) source = registry->SoundEffect->getComponent<SoundSource>();
  if (registry->GameManager) gManag = SkinChoose = registry->GameManager->getComponent<GameManager>();
  if (GameObject* bout = PlayerOneOrTwo ? registry->EnemyBout : registry->PlayerBout)
    DirPlayer = bout->getComponent<PlayerDirection>();
}

void WeaponHandling::startByName(World& world, GameObject*& manager, bool takePilot) {
  if (!source)
    if (GameObject* sounds = world.find("SoundEffect")) source = sounds->getComponent<SoundSource>();
  manager = world.find("GameManager");
  if (manager) gManag = SkinChoose = manager->getComponent<GameManager>();
  if (takePilot && PlayerOneOrTwo)
    if (GameObject* bout = world.find("bout2")) DirPlayer = bout->getComponent<PlayerDirection>();
}

void WeaponHandling::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
}
