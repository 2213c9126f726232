/*
 * Handles one item of a selection list, from its lock marks to its purchase. A tap either selects
 * an unlocked item or previews a locked one and makes an offer through buttons shared by the whole
 * screen. Buying and watching an advert both store the unlock and then meet in unlockedNow, which
 * clears the offer and the preview and selects the item. The sibling index ties together the
 * stored key, the picture and the selected number.
 */
#include "menus/buttonHandler.h"

#include <memory>

#include "ads/Vesk_AdsManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuController.h"
#include "keys/ProgressKeys.h"
#include "menus/SelectionManager.h"

namespace {
void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
}  // namespace

void buttonHandler::start() {
  if (!selection) selection = SelectionManager::instance;
  if (!MyBtn) MyBtn = getComponent<Button>();
  // The key is written only while it is missing, so later starts leave the store alone.
  if (IsUnlockByDeafult && !GetCharacterUnlocked()) SetCharacterUnlocked(true);
  show(HighlightedImage, isSelected());
  showLockMarks();
  if (MainImage && selection) {
    const auto& pictures = BtnType == ::BtnType::Weapon ? selection->weaponBtnSprites : selection->BtnSprites;
    // An item placed beyond the end of the picture list keeps the picture it already has.
    if (Index() < static_cast<int>(pictures.size())) MainImage->sprite = pictures[Index()];
  }
  if (MyBtn) MyBtn->onClick.addListener([this] { OnClicked(); });
}

void buttonHandler::onCloned(const CloneMap& map) {
  map.remap(MainImage);
  map.remap(HighlightedImage);
  map.remap(AdIcon);
  map.remap(PriceTag);
  map.remap(MyBtn);
  map.remap(selection);
  map.remap(coinSource);
}

// Reordering the siblings changes which stored unlock, picture and selection number belong to each
// button.
int buttonHandler::Index() const { return transform()->siblingIndex(); }

bool buttonHandler::GetCharacterUnlocked() const {
  return ProgressKeys::Unlock(Index(), BtnType, IsPlayer).get() == 1;
}

void buttonHandler::SetCharacterUnlocked(bool unlocked) const {
  if (unlocked) ProgressKeys::Unlock(Index(), BtnType, IsPlayer).set(1);
}

bool buttonHandler::isSelected() const {
  const bool skin = BtnType == ::BtnType::PlayerSkin;
  const int chosen = IsPlayer ? (skin ? SelectionManager::SelectedPlayerSkin : SelectionManager::SelectedPlayerWeapon)
                              : (skin ? SelectionManager::SelectedEnemySkin : SelectionManager::SelectedEnemyWeapon);
  return chosen == Index();
}

void buttonHandler::showLockMarks() {
  const bool locked = !IsUnlocked();
  show(AdIcon, locked);
  show(PriceTag, locked);
}

// Routes the choice to the highlight method of this list. OnClicked passes record as true for an
// unlocked item and false for a locked preview.
void buttonHandler::select(bool record) {
  if (!selection) return;
  const int i = Index();
  if (BtnType == ::BtnType::PlayerSkin) {
    if (IsPlayer)
      selection->DeActiveAllPlayerHighLights(i, record);
    else
      selection->DeActiveAllEnemyHighLights(i, record);
  } else if (IsPlayer) {
    selection->DeActiveAllWeaponHighLights(i, isTwoPlayer, record);
  } else {
    selection->DeActiveAllWeaponHighLightsEnemy(i, record);
  }
}

void buttonHandler::OnClicked() {
  if (!selection) return;
  // Set before either branch, so a preview changes the opponent kind as well as a real selection.
  SelectionManager::IsCpu = isCpu;
  const SelectionManager::Slot slot{IsPlayer, BtnType};
  if (IsUnlocked()) {
    PlayButtonsAnimation();
    // A locked preview left on the other list keeps PLAY off, and gets its offer back.
    selection->SetLockedPreview(slot, false);
    select(true);
    return;
  }
  ShowOffer();
  // Passing this button along lets the selection screen find the item whose offer belongs to the
  // preview.
  selection->SetLockedPreview(slot, true, this);
  select(false);
}

void buttonHandler::ShowOffer() {
  if (!selection) return;
  Button* buy = selection->buyItemBtn;
  Button* watch = selection->watchAdBtn;
  // At a price of 500 and a balance of 420, missing is 80: the note reads NEED 80 MORE and Buy
  // stays hidden. At zero or below, Buy is shown and the note is not.
  const int missing = price - MainMenuController::UserCoins();
  show(selection->needCoinsNote, missing > 0);
  if (selection->needCoinsLabel && missing > 0)
    selection->needCoinsLabel->text = "NEED " + std::to_string(missing) + " MORE";
  if (buy) {
    show(buy->gameObject(), missing <= 0);
    Transform* t = buy->transform();
    if (t->childCount() > 1)
      if (auto* label = t->child(1)->gameObject()->getComponent<Text>()) label->text = std::to_string(price);
    // The button is shared by all items, so the previous item's listener must go first, or one tap
    // would buy that item as well.
    buy->onClick.removeAllListeners();
    buy->onClick.addListener([this] { BuyItem(); });
  }
  if (watch) {
    show(watch->gameObject(), true);
    watch->onClick.removeAllListeners();
    watch->onClick.addListener([this] { WatchAdToGetItem(); });
  }
}

void buttonHandler::BuyItem() {
  // Offered when the balance covered the price at the tap; it may have changed since, and
  // an item already owned is never paid for again.
  if (IsUnlocked()) {
    unlockedNow();
    return;
  }
  // The balance before the purchase is kept, because ShowCoinsFrom needs the old amount after the
  // coins are taken.
  const int balance = MainMenuController::UserCoins();
  if (balance < price) {
    Log::warning("Not enough coins for this item: " + std::to_string(balance) + " of " + std::to_string(price));
    // Refreshing the offer hides Buy and shows how many coins are missing now.
    ShowOffer();
    return;
  }
  {
    // The coins and the unlock reach the file together, or neither does.
    PreferenceStore::Batch purchase(PreferenceStore::global());
    MainMenuController::AddUserCoins(-price);
    SetCharacterUnlocked(true);
  }
  if (MainMenuController* menu = MainMenuController::Inst) menu->ShowCoinsFrom(balance);
  if (coinSource) coinSource->playOneShot("coin");
  unlockedNow();
}

void buttonHandler::WatchAdToGetItem() {
  // The answer may come after the menu is gone; the unlock is stored all the same.
  ObjectRef self = gameObject();
  // The key is built now, since the index and side cannot be read from this button once it is
  // gone.
  const IntPref key = ProgressKeys::Unlock(Index(), BtnType, IsPlayer);
  auto answered = std::make_shared<bool>(false);
  Vesk_AdsManager::ShowRewardedAd(
      [this, self, key, answered](bool rewarded) {
        // The shared flag makes a repeated answer harmless: the first rewarded one unlocks the
        // item and later ones are dropped.
        if (!rewarded || *answered) return;
        *answered = true;
        // Stored before the button is touched, so the reward does not depend on the menu still
        // being there.
        key.set(1);
        if (self) unlockedNow();
      },
      kRewardPlacement, /*outlivesScene=*/true);
}

// Expects the unlock to be stored already, because showLockMarks reads it back to decide whether
// the marks go.
void buttonHandler::unlockedNow() {
  PlayButtonsAnimation();
  showLockMarks();
  if (selection) selection->SetLockedPreview({IsPlayer, BtnType}, false);
  select(true);
}

void buttonHandler::PlayButtonsAnimation() {
  if (!selection) return;
  if (selection->buyItemBtn) show(selection->buyItemBtn->gameObject(), false);
  if (selection->watchAdBtn) show(selection->watchAdBtn->gameObject(), false);
  show(selection->needCoinsNote, false);
}
