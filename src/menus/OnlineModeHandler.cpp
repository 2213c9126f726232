/*
 * Runs a simulated opponent search in the menu and shows its result again in the fight. When
 * enabled, the menu copy resets its display and schedules ShowOnlinePlayer, which draws an index
 * into the static _randomImageIndex; the copy with isInGameplay set skips the draw and goes
 * straight to showOpponent with that index. Both copies therefore need the same pictures and names
 * in the same order.
 */
#include "menus/OnlineModeHandler.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/SelectionManager.h"

namespace {
void show(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

// The bound name must match the string onEnable passes to invoke, which is how the delayed reveal
// finds this method.
OnlineModeHandler::OnlineModeHandler() { bindMethod("ShowOnlinePlayer", &OnlineModeHandler::ShowOnlinePlayer); }

SelectionManager* OnlineModeHandler::manager() const { return selection ? selection : SelectionManager::instance; }

void OnlineModeHandler::onEnable() {
  if (isInGameplay) {
    showOpponent();
    return;
  }
  show(showLoading, true);
  show(enemyPlayer, false);
  if (onlinePlayerImage) onlinePlayerImage->gameObject()->setActive(false);
  if (currentPlayerName) currentPlayerName->text = " ";
  // The figure shows the recorded choices, not what was previewed last.
  if (SelectionManager* s = manager()) {
    s->DeActiveAllWeaponHighLights(SelectionManager::SelectedPlayerWeapon, false, true);
    s->DeActiveAllPlayerHighLights(SelectionManager::SelectedPlayerSkin, true);
  }
  invoke("ShowOnlinePlayer", kRevealSeconds);
}

void OnlineModeHandler::ShowOnlinePlayer() {
  show(enemyPlayer, true);
  // With no pictures the earlier index stays, and showOpponent then logs an error and leaves the
  // picture hidden.
  if (!onlinePlayers.empty()) _randomImageIndex = Random::range(0, static_cast<int>(onlinePlayers.size()));
  showOpponent();
  SelectionManager* s = manager();
  if (s && s->EnemyPlatformAnim) s->EnemyPlatformAnim->setTrigger("Left");
  // Done before the manager check, so the searching mark goes away even when there is no selection
  // screen.
  show(showLoading, false);
  if (!s) return;
  // The opponent may hold what the player has not unlocked.
  if (!s->enemyWeapons.empty())
    s->DeActiveAllWeaponHighLightsEnemy(Random::range(0, static_cast<int>(s->enemyWeapons.size())), true);
  if (!s->BtnSprites.empty())
    s->DeActiveAllEnemyHighLights(Random::range(0, static_cast<int>(s->BtnSprites.size())), true);
}

// The index must fit both lists: with 5 pictures and 4 names, index 4 is rejected, and on the menu
// the name stays the blank set by onEnable.
void OnlineModeHandler::showOpponent() {
  const int i = _randomImageIndex;
  if (i < 0 || i >= static_cast<int>(onlinePlayers.size()) || i >= static_cast<int>(playerNames.size())) {
    // The two copies' lists must match: a shorter one would show someone else.
    Log::error("Online opponent " + std::to_string(i) + " is not in this scene's list of " +
               std::to_string(onlinePlayers.size()) + " pictures and " + std::to_string(playerNames.size()) + " names");
    return;
  }
  if (onlinePlayerImage) {
    onlinePlayerImage->sprite = onlinePlayers[i];
    onlinePlayerImage->gameObject()->setActive(true);
  }
  if (currentPlayerName) currentPlayerName->text = playerNames[i];
}

void OnlineModeHandler::onCloned(const CloneMap& map) {
  map.remap(showLoading);
  map.remap(enemyPlayer);
  map.remap(onlinePlayerImage);
  map.remap(currentPlayerName);
  map.remap(selection);
}
