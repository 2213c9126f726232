#pragma once
// An item button of the selection panels: a skin or a weapon, on the player's list or the
// opponent's. Its unlock state is stored under a key built from its position among its
// siblings, its kind and its side ("SkinType3PlayerSkinTrue").
//
// A tap on an unlocked item selects it for the fight. A tap on a locked one previews it on
// the figure and points the screen's shared Buy and Watch-advert buttons at it; the play
// button stays off while any side previews a locked item. A purchase takes the coins and
// stores the unlock in one store transaction, and only while the balance covers the price.
#include <string>

#include "engine/core/Component.h"
#include "keys/BtnType.h"

class Button;
class GameObject;
class Image;
class SelectionManager;
class SoundSource;
class Text;

class buttonHandler : public ComponentOf<buttonHandler> {
 public:
  static constexpr const char* kRewardPlacement = "Skin_And_Weapon_Selection_Reward";

  ::BtnType BtnType = ::BtnType::PlayerSkin;
  int price = 0;
  bool IsPlayer = true;
  // Unlocked from the first start on: the key is written the first time the button starts.
  bool IsUnlockByDeafult = false;
  bool isCpu = false;        // on the computer opponent's panel
  bool isTwoPlayer = false;  // a player weapon on the two-player panel
  Image* MainImage = nullptr;
  GameObject* HighlightedImage = nullptr;
  GameObject* AdIcon = nullptr;   // shown while locked
  GameObject* PriceTag = nullptr;  // the lock and price, shown while locked
  Button* MyBtn = nullptr;
  // Taken from the selection screen at start when left empty.
  SelectionManager* selection = nullptr;
  // The menu's effect source, which the sound switch silences: a purchase's coin plays there.
  SoundSource* coinSource = nullptr;

  void start() override;
  void onCloned(const CloneMap& map) override;

  // The button's position among its siblings.
  int Index() const;
  bool GetCharacterUnlocked() const;
  // true stores the unlock; false does nothing (an item is never locked again).
  void SetCharacterUnlocked(bool unlocked) const;
  bool IsUnlocked() const { return IsUnlockByDeafult || GetCharacterUnlocked(); }

  void OnClicked();
  void BuyItem();
  void WatchAdToGetItem();
  // Hides the Buy and Watch-advert buttons.
  void PlayButtonsAnimation();
  // Points the screen's Buy and Watch-advert buttons at this locked item and shows them
  // (Buy only while the balance covers the price; otherwise a note of the coins missing).
  void ShowOffer();

 private:
  void select(bool record);
  void unlockedNow();
  void showLockMarks();
  bool isSelected() const;
};
