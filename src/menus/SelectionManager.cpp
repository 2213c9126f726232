/*
 * Runs the menu's selection screen: restores the last choices, dresses both figures, marks the
 * chosen items and opens the panels of each mode. The skin and weapon highlight methods share one
 * pattern: they mark an item and show it on the figure, and only with their flag set do they also
 * record it in the static Selected fields and the stored preferences. A preview therefore leaves
 * the recorded choice alone, and showRecordedChoices can bring that choice back. IsCpu must be set
 * before the enemy lists are marked, because it picks which lists are used.
 */
#include "menus/SelectionManager.h"

#include <string>

#include "ads/Vesk_AdsManager.h"
#include "engine/core/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/MapSelection.h"
#include "menus/bodyPart.h"
#include "keys/ProgressKeys.h"
#include "menus/buttonHandler.h"

namespace {
void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
void trigger(Animator* animator, const std::string& name) {
  if (animator) animator->setTrigger(name);
}
// Writes only when the value differs, so showing the stored choice again costs no write.
void remember(const IntPref& key, int value) {
  if (key.get() != value) key.set(value);
}
}  // namespace

// Binds the name that start() hands to invokeRepeating; the two strings must stay the same.
SelectionManager::SelectionManager() { bindMethod("ChangplayerAnimation", &SelectionManager::ChangplayerAnimation); }

void SelectionManager::awake() {
  // Set here rather than in start(), because start() calls StoredMap, which reads the map count
  // through instance.
  instance = this;
  world().time().timeScale = 1;
}

void SelectionManager::start() {
  world().time().timeScale = 1;
  // Holds only until a skin has been shown in this process, since both calls below set
  // SkinChanged.
  if (SelectedPlayerSkin == 0 && SelectedEnemySkin == 0 && !SkinChanged) {
    CreatePlayerBodySkin(0, true);
    CreateEnemyBodySkin(0, true);
  }
  invokeRepeating("ChangplayerAnimation", 5, 6);
  for (bodyPart* part : EnemySkin)
    if (part) part->IsAI = true;
  show(SkinPlayerPanel, false);
  show(EnemySkinPanel, false);
  show(singleEnemySkinPanel, false);
  show(EnemyPlayer, false);
  // Has to come before the choices are restored: it zeroes them, and it sets IsCpu, which sends
  // the enemy marks below to the computer's lists.
  ResetSelections();
  NotForStart = true;
  // The last choices, each checked against its list and its unlock, recorded.
  const int enemyWeapon = storedItem(ProgressKeys::LastEnemyWeapon, BtnType::Weapon, false, enemyWeapons.size());
  const int enemySkin = storedItem(ProgressKeys::LastEnemySkin, BtnType::PlayerSkin, false, cpuEnemySkinBtnHighlight.size());
  const int playerWeapon = storedItem(ProgressKeys::LastPlayerWeapon, BtnType::Weapon, true, playerWeapons.size());
  const int playerSkin = storedItem(ProgressKeys::LastPlayerSkin, BtnType::PlayerSkin, true, PlayerSkinBtnHighlight.size());
  // The flag is true, so a fallback is stored too: if skin 4 was the last choice but is not
  // unlocked, storedItem gives 0 and the preference becomes 0.
  DeActiveAllWeaponHighLightsEnemy(enemyWeapon, true);
  DeActiveAllEnemyHighLights(enemySkin, true);
  DeActiveAllWeaponHighLights(playerWeapon, false, true);
  DeActiveAllPlayerHighLights(playerSkin, true);
  SelectedMapIndex = StoredMap();
  // Keeps the random flag in step with the restored index: 0 gives true, map 3 gives false.
  MapSelection::IsRandom = SelectedMapIndex == 0;
  IsCpu = true;
  show(enemyPlayerCharacter, true);
  hideOffers();
  // Must be emptied before refreshPlay, which enables the play button only when no locked preview
  // is left.
  lockedPreviews_.clear();
  refreshPlay();
}

namespace {
// Shows the entry at index and hides the others. An index outside the list hides them all, which
// is how none() works with -1.
void only(const std::vector<GameObject*>& list, int index) {
  for (size_t i = 0; i < list.size(); ++i) show(list[i], static_cast<int>(i) == index);
}
void none(const std::vector<GameObject*>& list) { only(list, -1); }
void logChoice(int value, const char* what, bool flag) {
  Log::info(std::to_string(value) + what + (flag ? "True" : "False"));
}
}  // namespace

// Marks the skin in both of the player's lists, the one-player and the two-player one, so neither
// depends on the mode here.
void SelectionManager::DeActiveAllPlayerHighLights(int Index, bool changeSkinIndex) {
  only(PlayerSkinBtnHighlight, Index);
  only(playerEnemySkin, Index);
  if (changeSkinIndex) {
    SelectedPlayerSkin = Index;
    remember(ProgressKeys::LastPlayerSkin, Index);
  }
  CreatePlayerBodySkin(Index, changeSkinIndex);
  logChoice(SelectedPlayerSkin, " SelectedPlayerSkin ", changeSkinIndex);
}

void SelectionManager::DeActiveAllEnemyHighLights(int Index, bool changeSkinIndex) {
  // Only the current mode's list is touched; the other one is brought up to date when
  // showRecordedChoices runs for its mode.
  only(IsCpu ? cpuEnemySkinBtnHighlight : EnemySkinBtnHighlight, Index);
  if (changeSkinIndex) {
    SelectedEnemySkin = Index;
    remember(ProgressKeys::LastEnemySkin, Index);
  }
  CreateEnemyBodySkin(Index, changeSkinIndex);
  logChoice(SelectedEnemySkin, " SelectedEnemySkin ", changeSkinIndex);
}

void SelectionManager::DeActiveAllWeaponHighLights(int Index, bool isTwoPlayer, bool changeWeaponIndex) {
  only(isTwoPlayer ? playerEnemyWeapon : playerWeaponBtnHighlight, Index);
  if (changeWeaponIndex) {
    SelectedPlayerWeapon = Index;
    remember(ProgressKeys::LastPlayerWeapon, Index);
  }
  only(playerWeapons, Index);
  logChoice(SelectedPlayerWeapon, " SelectedPlayerWeapon ", changeWeaponIndex);
}

void SelectionManager::DeActiveAllWeaponHighLightsEnemy(int Index, bool changeWeaponIndex) {
  only(enemyWeapons, Index);
  // Clears the two-player list even when the computer's list is the one marked next, so no old
  // mark stays in it.
  none(enemyWeaponBtnHighlight);
  only(IsCpu ? cpuEnemyWeaponBtnHighlight : enemyWeaponBtnHighlight, Index);
  if (changeWeaponIndex) {
    SelectedEnemyWeapon = Index;
    remember(ProgressKeys::LastEnemyWeapon, Index);
  }
  logChoice(SelectedEnemyWeapon, " SelectedEnemyWeapon ", changeWeaponIndex);
}

void SelectionManager::CreatePlayerBodySkin(int Index, bool changeIndex) {
  for (bodyPart* part : PlayerSkin)
    if (part) part->ChangeSkinInMenu(Index);
  // Noted for previews as well, so shownPlayerSkin() can differ from SelectedPlayerSkin while an
  // item is only being tried on.
  shownPlayerSkin_ = Index;
  if (changeIndex) SelectedPlayerSkin = Index;
  ChangplayerAnimation();
  SkinChanged = true;
}

void SelectionManager::CreateEnemyBodySkin(int Index, bool changeIndex) {
  for (bodyPart* part : EnemySkin)
    if (part) part->ChangeSkinInMenu(Index);
  shownEnemySkin_ = Index;
  if (changeIndex) SelectedEnemySkin = Index;
  ChangplayerAnimation();
  SkinChanged = true;
}

// Each figure draws its own pose number, so the two may match. Changing either figure's skin comes
// through here and gives both a new pose.
void SelectionManager::ChangplayerAnimation() {
  trigger(PlayerAnim, "Anim" + std::to_string(Random::range(0, kPoseCount)));
  trigger(EnemyAnim, "Anim" + std::to_string(Random::range(0, kPoseCount)));
}

void SelectionManager::PlyInterstital(const std::string& value) { Vesk_AdsManager::PlayInterstitialAd(value); }

void SelectionManager::SetLockedPreview(Slot slot, bool locked, buttonHandler* item) {
  if (locked) {
    // A later locked item in the same slot replaces the earlier one, so a side holds at most one
    // entry per kind.
    lockedPreviews_[slot] = item;
  } else {
    lockedPreviews_.erase(slot);
    // The map is ordered by slot and false sorts before true, so if several previews stay, the
    // opponent's side gets the offer before the player's.
    if (!lockedPreviews_.empty())
      if (buttonHandler* stays = lockedPreviews_.begin()->second) stays->ShowOffer();
  }
  refreshPlay();
}

void SelectionManager::refreshPlay() {
  if (Button* play = PlayBtn ? PlayBtn->getComponent<Button>() : nullptr) play->interactable = lockedPreviews_.empty();
}

void SelectionManager::hideOffers() {
  if (buyItemBtn) show(buyItemBtn->gameObject(), false);
  if (watchAdBtn) show(watchAdBtn->gameObject(), false);
  show(needCoinsNote, false);
}

void SelectionManager::onDestroy() {
  // Cleared only if still ours: a newer manager may already have registered itself in awake, and
  // its pointer must survive.
  if (instance == this) instance = nullptr;
}

// The loops take the entries by reference, so that remap works on the stored pointers themselves
// and not on loop copies. A new object pointer or list in the header needs its line here.
void SelectionManager::onCloned(const CloneMap& map) {
  map.remap(PlayerPlatformAnim);
  map.remap(EnemyPlatformAnim);
  map.remap(PlayerAnim);
  map.remap(EnemyAnim);
  for (auto* list : {&PlayerSkin, &EnemySkin})
    for (bodyPart*& part : *list) map.remap(part);
  for (GameObject** o : {&SkinPlayerPanel, &singleEnemySkinPanel, &EnemySkinPanel, &EnemyPlayer,
                         &enemyPlayerCharacter, &PlayerSknOpenner, &PlayerHand, &PlayBtn, &mapSelectionPanel})
    map.remap(*o);
  map.remap(watchAdBtn);
  map.remap(buyItemBtn);
  map.remap(needCoinsNote);
  map.remap(needCoinsLabel);
  for (auto* list : {&PlayerSkinBtnHighlight, &playerEnemySkin, &playerWeaponBtnHighlight, &playerEnemyWeapon,
                     &EnemySkinBtnHighlight, &enemyWeaponBtnHighlight, &cpuEnemySkinBtnHighlight,
                     &cpuEnemyWeaponBtnHighlight, &playerWeapons, &enemyWeapons})
    for (GameObject*& o : *list) map.remap(o);
}

void SelectionManager::ResetSelections() {
  SelectedPlayerSkin = SelectedPlayerWeapon = SelectedEnemySkin = SelectedEnemyWeapon = 0;
  SelectedMapIndex = 0;
  MapSelection::IsRandom = true;
  IsCpu = true;
  GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = false;
}

// Passes false to each highlight method, so nothing is recorded or stored. IsCpu comes first
// because the enemy methods choose their list by it.
void SelectionManager::showRecordedChoices(bool twoPlayer) {
  // A preview ends with its panel: opened again, or in another mode, the figures hold what
  // the fight will use and each list marks it, not the item last previewed.
  IsCpu = !twoPlayer;
  DeActiveAllWeaponHighLightsEnemy(SelectedEnemyWeapon, false);
  DeActiveAllEnemyHighLights(SelectedEnemySkin, false);
  DeActiveAllWeaponHighLights(SelectedPlayerWeapon, twoPlayer, false);
  DeActiveAllPlayerHighLights(SelectedPlayerSkin, false);
  lockedPreviews_.clear();
  hideOffers();
  refreshPlay();
}

// The static mode flags decide the panels, so callers set them first. Survival is tested before
// OnePlayer and wins if both are set; with neither set the method returns without opening
// anything. The online branch is reached only with OnePlayer also set, and it hides the opponent's
// figure and choices.
bool SelectionManager::OpenPlayerSkinPanel(bool IsModeSelected) {
  world().time().timeScale = 1;
  if (GameManager::Survival || GameManager::OnePlayer) showRecordedChoices(false);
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
  // Passing true turns IsCpu off, so the marks go to the two-player lists this panel shows.
  showRecordedChoices(true);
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

// Both back buttons end here, so it hides the panels of either mode. The two cleared flags would
// otherwise steer the next OpenPlayerSkinPanel into the old mode's branch. The recorded choices
// are kept.
void SelectionManager::backToIdle() {
  trigger(PlayerPlatformAnim, "Idle");
  trigger(EnemyPlatformAnim, "Idle");
  show(SkinPlayerPanel, false);
  show(EnemySkinPanel, false);
  show(EnemyPlayer, false);
  show(PlayerHand, true);
  show(PlayerSknOpenner, true);
  show(mapSelectionPanel, false);
  hideOffers();
  GameManager::OnePlayer = GameManager::Survival = false;
  show(enemyPlayerCharacter, true);
}

// Index 0 is the fallback and is returned without an unlock check. With 5 items, a stored 5 or -1
// gives 0, and a stored 3 gives 3 only if its unlock value is 1.
int SelectionManager::storedItem(const IntPref& key, ::BtnType type, bool isPlayer, size_t count) const {
  const int index = key.get();
  if (index <= 0 || index >= static_cast<int>(count)) return 0;
  return ProgressKeys::Unlock(index, type, isPlayer).get() == 1 ? index : 0;
}

int SelectionManager::StoredMap() {
  const int index = ProgressKeys::LastMap.get();
  // Without a live manager the count is 0, so any stored map falls back to 0, the random one. With
  // 6 sprites, 1 to 5 are accepted.
  const int count = instance ? static_cast<int>(instance->mapSprites.size()) : 0;
  return index > 0 && index < count ? index : 0;
}

void SelectionManager::RememberMap(int index) { remember(ProgressKeys::LastMap, index); }

// A map has no preview state: the tap records and stores it at once.
void SelectionManager::DeActiveAllMapsHighLights(int Index) {
  SelectedMapIndex = Index;
  RememberMap(Index);
  Log::info("selected map index is " + std::to_string(Index));
}
