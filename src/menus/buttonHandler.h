#pragma once
// An item button of the selection panels: a skin or a weapon, on the player's list or the
// opponent's. Its unlock state is stored under a key built from its position among its
// siblings, its kind and its side ("SkinType3PlayerSkinTrue").
#include "engine/core/Component.h"
#include "menus/BtnType.h"

class buttonHandler : public ComponentOf<buttonHandler> {
 public:
  ::BtnType BtnType = ::BtnType::PlayerSkin;
  bool IsPlayer = true;
  // Unlocked from the first start on: the key is written the first time the button starts.
  bool IsUnlockByDeafult = false;

  void start() override;

  // The button's position among its siblings.
  int Index() const;
  bool GetCharacterUnlocked() const;
  // true stores the unlock; false does nothing (an item is never locked again).
  void SetCharacterUnlocked(bool unlocked) const;
};
