#pragma once
// The name of the weapon a menu figure holds (the choice, or the locked weapon it
// previews) and one line on how it plays, over the item grid of the selection screen:
// the player's figure's, or the opponent's while that side's tab is lit.
#include <functional>

#include "engine/core/Component.h"

class SelectionManager;
class Text;

class WeaponInfoCard : public ComponentOf<WeaponInfoCard> {
 public:
  SelectionManager* selection = nullptr;  // SelectionManager::instance when left empty
  Text* title = nullptr;
  Text* plays = nullptr;
  std::function<bool()> opponentShown;  // the opponent's tab is lit

  // The slot of the weapon a figure's hand shows, or -1.
  static int shownSlot(const SelectionManager& selection, bool opponent);

  void lateUpdate() override;
  void onCloned(const CloneMap& map) override;
};
