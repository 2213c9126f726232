/*
 * Finds the active weapon object in the shown side's hand after each frame's updates and copies
 * that slot's title and play line into two texts. When no weapon is active, both texts are hidden.
 */
#include "menus/WeaponInfoCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/SelectionManager.h"
#include "keys/WeaponSlot.h"

int WeaponInfoCard::shownSlot(const SelectionManager& selection, bool opponent) {
  const std::vector<GameObject*>& held = opponent ? selection.enemyWeapons : selection.playerWeapons;
  // The lower of the two sizes bounds the search, so the slot returned is a valid index into
  // kWeaponSlotInfo too.
  for (size_t slot = 0; slot < held.size() && slot < kWeaponSlotInfo.size(); ++slot)
    if (held[slot] && held[slot]->activeSelf()) return static_cast<int>(slot);
  return -1;
}

void WeaponInfoCard::lateUpdate() {
  const SelectionManager* s = selection ? selection : SelectionManager::instance;
  const int slot = s ? shownSlot(*s, opponentShown && opponentShown()) : -1;
  // Activity is changed only when it differs, so a steady card causes no needless switching.
  for (Text* t : {title, plays})
    if (t && t->gameObject()->activeSelf() != (slot >= 0)) t->gameObject()->setActive(slot >= 0);
  if (slot < 0) return;
  if (title) title->text = std::string(kWeaponSlotInfo[slot].title);
  if (plays) plays->text = std::string(kWeaponSlotInfo[slot].plays);
}

void WeaponInfoCard::onCloned(const CloneMap& map) {
  map.remap(selection);
  map.remap(title);
  map.remap(plays);
}
