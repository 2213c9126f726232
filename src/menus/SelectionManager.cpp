#include "menus/SelectionManager.h"

#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "menus/MapSelection.h"

namespace {
void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
void trigger(Animator* animator, const std::string& name) {
  if (animator) animator->setTrigger(name);
}
}  // namespace

void SelectionManager::awake() {
  instance = this;
  world().time().timeScale = 1;
}

void SelectionManager::start() {
  world().time().timeScale = 1;
  show(SkinPlayerPanel, false);
  show(EnemySkinPanel, false);
  show(singleEnemySkinPanel, false);
  show(EnemyPlayer, false);
  ResetSelections();
  NotForStart = true;
  show(enemyPlayerCharacter, true);
}

void SelectionManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SelectionManager::onCloned(const CloneMap& map) {
  map.remap(PlayerPlatformAnim);
  map.remap(EnemyPlatformAnim);
  for (GameObject** o : {&SkinPlayerPanel, &singleEnemySkinPanel, &EnemySkinPanel, &EnemyPlayer,
                         &enemyPlayerCharacter, &PlayerSknOpenner, &PlayerHand, &PlayBtn, &mapSelectionPanel})
    map.remap(*o);
}

void SelectionManager::ResetSelections() {
  SelectedPlayerSkin = SelectedPlayerWeapon = SelectedEnemySkin = SelectedEnemyWeapon = 0;
  SelectedMapIndex = 0;
  MapSelection::IsRandom = true;
  IsCpu = true;
  GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = false;
}

bool SelectionManager::OpenPlayerSkinPanel(bool IsModeSelected) {
  world().time().timeScale = 1;
  if (GameManager::Survival) {
    trigger(PlayerPlatformAnim, "Left");
    show(singleEnemySkinPanel, false);
    show(SkinPlayerPanel, true);
    show(EnemySkinPanel, false);
  } else if (!GameManager::OnePlayer) {
    return true;
  } else if (GameManager::OnlineMode) {
    trigger(PlayerPlatformAnim, "Left");
    show(singleEnemySkinPanel, false);
    show(SkinPlayerPanel, true);
    show(EnemySkinPanel, false);
    show(EnemyPlayer, false);
  } else {
    show(singleEnemySkinPanel, true);
    show(SkinPlayerPanel, true);
    show(EnemySkinPanel, false);
  }
  show(PlayerHand, false);
  show(PlayerSknOpenner, false);
  show(PlayBtn, IsModeSelected);
  return true;
}

void SelectionManager::OpenEnemySkinPanel() {
  world().time().timeScale = 1;
  show(EnemySkinPanel, true);
  show(SkinPlayerPanel, false);
  show(EnemyPlayer, true);
  show(PlayerSknOpenner, false);
  show(PlayerHand, false);
  trigger(PlayerPlatformAnim, "Right");
  trigger(EnemyPlatformAnim, "Right");
}

void SelectionManager::OffSkinPanel() {
  show(SkinPlayerPanel, false);
  show(singleEnemySkinPanel, false);
  backToIdle();
}

void SelectionManager::CloseEnemySkinpanel() {
  show(EnemySkinPanel, false);
  backToIdle();
}

void SelectionManager::backToIdle() {
  trigger(PlayerPlatformAnim, "Idle");
  trigger(EnemyPlatformAnim, "Idle");
  show(SkinPlayerPanel, false);
  show(EnemySkinPanel, false);
  show(EnemyPlayer, false);
  show(PlayerHand, true);
  show(PlayerSknOpenner, true);
  show(mapSelectionPanel, false);
  GameManager::OnePlayer = GameManager::Survival = false;
  show(enemyPlayerCharacter, true);
}

void SelectionManager::DeActiveAllMapsHighLights(int Index) {
  SelectedMapIndex = Index;
  Log::info("selected map index is " + std::to_string(Index));
}
