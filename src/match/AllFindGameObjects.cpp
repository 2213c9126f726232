/*
 * Publishes itself as the shared instance on awake, finds the game manager by tag on enable and
 * soon after shows the weapon selected for each side. Users must allow for a null instance before
 * awake and after destruction.
 */
#include "match/AllFindGameObjects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "menus/SelectionManager.h"

AllFindGameObjects* AllFindGameObjects::instance = nullptr;

namespace {
void showWeapon(const std::vector<GameObject*>& guns, int index, const char* side) {
  // An index outside the list or an empty slot only logs an error, and that side gets no weapon
  // shown.
  if (index >= 0 && index < static_cast<int>(guns.size()) && guns[index]) {
    guns[index]->setActive(true);
    return;
  }
  Log::error(std::string("The ") + side + " weapon slot " + std::to_string(index) + " is empty");
}
}  // namespace

AllFindGameObjects::AllFindGameObjects() { bindMethod("init", &AllFindGameObjects::init); }

void AllFindGameObjects::awake() { instance = this; }

void AllFindGameObjects::onEnable() {
  GameManager = world().findWithTag("GameManager");
  // Late enough for set-up to have placed the fighters.
  invoke("init", 0.05f);
}

void AllFindGameObjects::onDestroy() {
  // A newer registry may have taken the pointer in awake, and must keep it.
  if (instance == this) instance = nullptr;
}

void AllFindGameObjects::init() {
  showWeapon(PlayerGuns, SelectionManager::SelectedPlayerWeapon, "player");
  showWeapon(EnemyGuns, SelectionManager::SelectedEnemyWeapon, "enemy");
}

void AllFindGameObjects::onCloned(const CloneMap& map) {
  for (GameObject** ref : {&GamplayCamera, &SoundEffect, &GameManager, &TeteAllFaces, &Tete3EnemyFaces, &PlayerBout,
                           &EnemyBout, &Player, &Enemy, &PlayerFaces, &EnemyFaces, &Player1, &Enemy1})
    map.remap(*ref);
  for (GameObject*& g : PlayerGuns) map.remap(g);
  for (GameObject*& g : EnemyGuns) map.remap(g);
}
