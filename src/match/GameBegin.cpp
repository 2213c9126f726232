/*
 * Prepares a match from the mode flags and then releases the fighters. start freezes both bodies,
 * hides the map templates and takes one of three ways to an arena: survival, the chosen map or the
 * rotation. The last two meet in createMap, which gets its template through mapTemplate and shows
 * a copy of it. physicsStep then counts down and unfreezes the fighters once.
 */
#include "match/GameBegin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/World.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "match/SurvivalModeController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"

namespace {
const char* boolText(bool value) { return value ? "True" : "False"; }

void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

void freeze(Rigidbody* body, bool frozen) {
  // Releasing clears every constraint on the body, including ones set before the freeze.
  if (body) body->setConstraints(frozen ? Constraints::FreezeAll : Constraints::None);
}
}  // namespace

void GameBegin::start() {
  Log::info(std::string("Online mode = ") + boolText(GameManager::OnlineMode));
  Log::info(std::string("One Player mode = ") + boolText(GameManager::OnePlayer));
  Log::info(std::string("survival mode = ") + boolText(GameManager::Survival));
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  // The result can still be null, so later uses test it.
  SkinChoose = registry && registry->GameManager ? registry->GameManager->getComponent<GameManager>()
                                                 : GameManager::instance;

  setShown(checkInternetConnection, GameManager::OnePlayer && GameManager::OnlineMode);
  freeze(rbjoueur1, true);
  freeze(rbjoueur2, true);
  if (SkinChoose && SkinChoose->HealthBar) {
    setShown(BarreDroite, true);
    setShown(BarreGauche, true);
  }
  for (GameObject* map : Maps) setShown(map, false);

  if (GameManager::Survival)
    startSurvival();
  else if (!::MapSelection::IsRandom)
    startChosenMap();
  else
    startMapRotation();
}

void GameBegin::startSurvival() {
  TotalMap = 0;
  minMap = -1;
  if (AllFindGameObjects::instance) setShown(AllFindGameObjects::instance->Enemy, false);
  if (SurvivalMap) {
    // Hidden first so that the copy starts its lifecycle only once shown.
    SurvivalMap->setActive(false);
    GameObject* arena = world().instantiate(SurvivalMap);
    arena->setActive(true);
    auto* controller = arena->getComponentInChildren<SurvivalModeController>(true);
    // The game manager needs this controller to pass a revive on to the survival run.
    if (SkinChoose && controller) SkinChoose->SurvivalModeHandler = controller;
  }
  setShown(Boundry, false);
}

void GameBegin::startChosenMap() {
  // The chosen number counts from 1, so 1 plays Maps[0].
  const int chosen = SelectionManager::SelectedMapIndex;
  // The chooser keeps IsRandom and the index in step; an index without a map falls back
  // to the rotation rather than reading past the list.
  if (chosen < 1 || chosen > static_cast<int>(Maps.size())) {
    Log::warning("Map " + std::to_string(chosen) + " does not exist; using the map rotation");
    startMapRotation();
    return;
  }
  RandomMap = chosen;
  createMap(chosen - 1);
}

void GameBegin::startMapRotation() {
  // With five maps, a position of 5 is past the end and is redrawn from 0 to 3, leaving out 4, the
  // one just played.
  const int maps = static_cast<int>(Maps.size());
  // After the last position the rotation restarts anywhere but there.
  if (MapInt > maps - 1) MapInt = Random::range(0, maps - 1);
  if (MapInt < 0 || MapInt >= static_cast<int>(MapsIndex.size())) {
    Log::error("The map rotation has no position " + std::to_string(MapInt));
    return;
  }
  RandomMap = MapsIndex[MapInt];
  createMap(RandomMap);
  // MapInt is static, so the next match takes the next position, even when this map could not be
  // created.
  MapInt += 1;
}

GameObject* GameBegin::mapTemplate(int index) {
  if (index < 0 || index >= static_cast<int>(Maps.size())) return nullptr;
  // The built template is kept in Maps, so a later request reuses it. If buildMap returns null,
  // the caller gets null.
  if (!Maps[index] && buildMap) Maps[index] = buildMap(index);
  return Maps[index];
}

GameObject* GameBegin::createMap(int index) {
  if (!mapTemplate(index)) {
    Log::error("No map at index " + std::to_string(index));
    return nullptr;
  }
  arenaName = Maps[index]->name();
  GameObject* map = world().instantiate(Maps[index]);
  map->setActive(true);
  return map;
}

void GameBegin::physicsStep() {
  // A count of 5 falls to 1 in the fourth step, which releases the fighters. released_ makes this
  // happen once, so constraints set later are left alone.
  if (count > 0) --count;
  // Released as the count goes from 2 to 1; a scene count below 2 releases in the first
  // step instead of keeping the fighters frozen for the whole match.
  if (!released_ && count <= 1) {
    released_ = true;
    freeze(rbjoueur1, false);
    freeze(rbjoueur2, false);
  }
}

void GameBegin::onCloned(const CloneMap& map) {
  map.remap(rbjoueur1);
  map.remap(rbjoueur2);
  map.remap(SkinChoose);
  map.remap(JoystickToErase);
  map.remap(Joystick1Base);
  map.remap(JoystickMoove);
  map.remap(LimiteDeLaMap);
  map.remap(TwoPLayer);
  map.remap(BarreGauche);
  map.remap(BarreDroite);
  map.remap(checkInternetConnection);
  map.remap(SurvivalMap);
  map.remap(Boundry);
  // Entries are remapped one by one; MapsIndex holds plain numbers and needs nothing.
  for (GameObject*& m : Maps) map.remap(m);
}
