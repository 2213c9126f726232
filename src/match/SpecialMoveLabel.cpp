/*
 * An offer marks the slot as seen, fills the label and sets left_, which update runs down until
 * the label hides.
 */
#include "match/SpecialMoveLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "keys/ProgressKeys.h"
#include "keys/WeaponSlot.h"

void SpecialMoveLabel::start() {
  // An offer may come before start; its label is then left showing.
  if (left_ <= 0) show(false);
}

void SpecialMoveLabel::offered(int slot) {
  if (slot < 0 || slot >= kWeaponSlotCount || !label) return;
  const std::string_view move = kWeaponSlotInfo[slot].move;
  // Checked before the key is stored, so a hidden button does not use up the slot's one showing.
  if (move.empty() || !specialButton || !specialButton->activeInHierarchy()) return;
  const IntPref seen = ProgressKeys::SpecialMoveShown(slot);
  if (seen.get() != 0) return;
  // Stored at once: leaving in the middle still counts as seen.
  seen.set(1);
  label->text = std::string(move);
  left_ = seconds;
  show(true);
}

void SpecialMoveLabel::update() {
  if (left_ <= 0) return;
  // Unscaled time: the label runs out even while a pause holds the time scale at 0.
  left_ -= world().time().unscaledDeltaTime;
  if (left_ <= 0) show(false);
}

void SpecialMoveLabel::show(bool shown) {
  if (label && label->gameObject()->activeSelf() != shown) label->gameObject()->setActive(shown);
}

void SpecialMoveLabel::onCloned(const CloneMap& map) {
  map.remap(label);
  map.remap(specialButton);
}
