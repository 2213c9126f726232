// The weapon lists of the selection screen and the coin shop on them: free and locked
// items, previews that are not choices, the play button, buying with coins or an advert.
#include "engine/audio/Audio.h"
#include "match/AllFindGameObjects.h"
#include "menus/buttonHandler.h"
#include "scenes/MenuSceneFixture.h"
#include "scenes/ShopPrices.h"
#include "keys/WeaponSlot.h"

namespace {

// These slots index kWeaponPrices and form the button names, so "PlayerWeapon" plus kHammer is the
// hammer's button on the player's list.
constexpr int kHammer = kHammerSlot;  // 300 coins
constexpr int kBomb = kBombSlot;      // 900 coins
constexpr int kNinja = 5;             // a skin, 300 coins
// The buying test writes 300 as a literal for both items, and its purses of 301, 300 and 299 lie
// around it. A price change stops the build here. The bomb's 900 is not part of this check; it is
// met only when the shared-offer test compares the coins left.
static_assert(kWeaponPrices[kHammer] == 300 && kSkinPrices[kNinja] == 300);

// The tests tell three states apart: the choice in SelectionManager's statics, what the figure
// holds in its weapon arrays, and ownership in the preference store. A preview changes only the
// second.
class MenuShopTest : public MenuSceneFixture {
 protected:
  // The selection screen of a mode, on its weapons page.
  void selectionFor(const char* mode) {
    // Loads the menu scene again on each call, so a second call within one test is a new visit
    // with the choices reset, while the store keeps its contents.
    openPlainMenu();
    ASSERT_TRUE(press(mode));
    run(0.05f);
    ASSERT_TRUE(press("WeaponsTab"));
    run(0.05f);
  }
  SelectionManager* selection() const { return SelectionManager::instance; }
  // Needs the selection screen open, since the found button is used without a null check.
  bool playOn() const { return world.find("Play")->getComponent<Button>()->interactable; }
  // Null while the item's list is hidden or the name is unknown; callers that use the result
  // directly must bring up the right side and tab first.
  buttonHandler* item(const std::string& name) const {
    GameObject* o = world.find(name);
    return o ? o->getComponent<buttonHandler>() : nullptr;
  }
  bool adBadge(const std::string& name) const { return item(name)->AdIcon->activeSelf(); }
  // Slot 1 for the player gives "SkinType1WeaponTrue". The result is 1 once unlocked and -1, the
  // fallback of stored(), while the key has never been written.
  int unlock(int slot, bool player) { return stored("SkinType" + std::to_string(slot) + "Weapon" + (player ? "True" : "False")); }
};

TEST_F(MenuShopTest, FreeWeaponsAreUnlockedAtTheirFirstStartAndLockedOnesWearPriceAndBadge) {
  selectionFor("OnePlayer");
  EXPECT_EQ(unlock(kSwordSlot, true), 1);
  // A locked item's start writes nothing, so the key is still absent rather than 0.
  EXPECT_EQ(unlock(kHammer, true), -1);
  // The opponent's buttons start when their list is first shown.
  EXPECT_EQ(unlock(kKatanaSlot, false), -1);
  press("RedSide");
  run(0.05f);
  EXPECT_EQ(unlock(kKatanaSlot, false), 1);
  press("BlueSide");
  EXPECT_FALSE(adBadge("PlayerWeapon0"));
  EXPECT_TRUE(adBadge("PlayerWeapon" + std::to_string(kHammer)));
  EXPECT_FALSE(shown("BuyItem"));
  EXPECT_FALSE(shown("WatchAdItem"));
  EXPECT_TRUE(playOn());
}

TEST_F(MenuShopTest, UnlockedItemsAreChosenForEachSideInEachPanelWithHighlightAndPreview) {
  selectionFor("OnePlayer");
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kKatanaSlot)));
  EXPECT_EQ(SelectionManager::SelectedPlayerWeapon, kKatanaSlot);
  EXPECT_TRUE(selection()->playerWeapons[kKatanaSlot]->activeSelf());
  EXPECT_FALSE(selection()->playerWeapons[kSwordSlot]->activeSelf());
  EXPECT_TRUE(selection()->playerWeaponBtnHighlight[kKatanaSlot]->activeSelf());
  EXPECT_FALSE(selection()->playerWeaponBtnHighlight[kSwordSlot]->activeSelf());
  // The opponent's list sits behind its tab.
  EXPECT_FALSE(shown("CpuWeapon" + std::to_string(kKnifeSlot)));
  ASSERT_TRUE(press("RedSide"));
  ASSERT_TRUE(press("CpuWeapon" + std::to_string(kKnifeSlot)));
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, kKnifeSlot);
  EXPECT_TRUE(selection()->enemyWeapons[kKnifeSlot]->activeSelf());
  EXPECT_TRUE(selection()->cpuEnemyWeaponBtnHighlight[kKnifeSlot]->activeSelf());
  EXPECT_EQ(SelectionManager::SelectedPlayerWeapon, kKatanaSlot);

  selectionFor("TwoPlayers");
  EXPECT_EQ(SelectionManager::SelectedPlayerWeapon, kKatanaSlot);  // a new visit starts from the last choice
  ASSERT_TRUE(press("BlueWeapon" + std::to_string(kKatanaSlot)));
  press("RedSide");
  ASSERT_TRUE(press("RedWeapon" + std::to_string(kKnifeSlot)));
  EXPECT_EQ(SelectionManager::SelectedPlayerWeapon, kKatanaSlot);
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, kKnifeSlot);
  EXPECT_TRUE(selection()->playerEnemyWeapon[kKatanaSlot]->activeSelf());
  EXPECT_TRUE(selection()->enemyWeaponBtnHighlight[kKnifeSlot]->activeSelf());
}

// The card over the grid names what the lit side's figure holds, a locked preview too,
// with its line on how it plays.
TEST_F(MenuShopTest, TheCardNamesAndDescribesTheWeaponTheLitSidesFigureHolds) {
  selectionFor("OnePlayer");
  run(0.05f);
  EXPECT_EQ(text("WeaponName"), "SWORD");
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kBomb)));  // locked: a preview
  run(0.05f);
  EXPECT_EQ(text("WeaponName"), "BOMB");
  EXPECT_EQ(text("WeaponPlays"), std::string(kWeaponSlotInfo[kBomb].plays));
  ASSERT_TRUE(press("RedSide"));
  ASSERT_TRUE(press("CpuWeapon" + std::to_string(kKatanaSlot)));
  run(0.05f);
  EXPECT_EQ(text("WeaponName"), "KATANA");
  ASSERT_TRUE(press("BlueSide"));
  run(0.05f);
  EXPECT_EQ(text("WeaponName"), "BOMB");
}

TEST_F(MenuShopTest, ALockedItemIsPreviewedButNotChosenAndThePlayButtonWaits) {
  selectionFor("OnePlayer");
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kHammer)));
  EXPECT_TRUE(selection()->playerWeapons[kHammer]->activeSelf());
  EXPECT_EQ(SelectionManager::SelectedPlayerWeapon, kSwordSlot);
  EXPECT_FALSE(playOn());
  // The purchase is offered because the starting 600 coins cover the price of 300.
  EXPECT_TRUE(shown("BuyItem"));
  EXPECT_EQ(world.find("BuyItem")->transform()->child(1)->gameObject()->getComponent<Text>()->text, "300");
  EXPECT_TRUE(shown("WatchAdItem"));

  // An unlocked choice on the other side does not free the play button...
  press("RedSide");
  // This free item is chosen for the opponent while the player's preview of the hammer stays open.
  press("CpuWeapon0");
  EXPECT_FALSE(playOn());
  // ...an unlocked choice on the previewing side does, and ends the offer.
  press("BlueSide");
  press("PlayerWeapon0");
  EXPECT_TRUE(playOn());
  EXPECT_FALSE(shown("BuyItem"));
  EXPECT_FALSE(shown("WatchAdItem"));
  EXPECT_TRUE(selection()->playerWeapons[kSwordSlot]->activeSelf());
}

TEST_F(MenuShopTest, APreviewEndsWithItsPanelAndEveryListMarksWhatTheFigureHolds) {
  selectionFor("OnePlayer");
  press("RedSide");
  ASSERT_TRUE(press("CpuWeapon" + std::to_string(kKatanaSlot)));
  ASSERT_TRUE(press("CpuWeapon" + std::to_string(kHammer)));  // locked: previewed
  EXPECT_TRUE(selection()->enemyWeapons[kHammer]->activeSelf());
  // Leaves the panel without reloading the menu, so the opponent's katana stays chosen. Calling
  // selectionFor() here would reset it and the test would lose its subject.
  ASSERT_TRUE(press("Back"));
  // The two-player panel: the red figure holds the katana the fight would use, and the
  // red list marks the katana, not the sword its buttons started with.
  ASSERT_TRUE(press("TwoPlayers"));
  run(0.05f);
  ASSERT_TRUE(press("WeaponsTab"));
  press("RedSide");
  run(0.05f);
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, kKatanaSlot);
  EXPECT_TRUE(selection()->enemyWeapons[kKatanaSlot]->activeSelf());
  EXPECT_FALSE(selection()->enemyWeapons[kHammer]->activeSelf());
  EXPECT_TRUE(selection()->enemyWeaponBtnHighlight[kKatanaSlot]->activeSelf());
  EXPECT_FALSE(selection()->enemyWeaponBtnHighlight[kSwordSlot]->activeSelf());
  EXPECT_TRUE(playOn());
  EXPECT_FALSE(shown("BuyItem"));
  EXPECT_FALSE(shown("WatchAdItem"));
}

TEST_F(MenuShopTest, BuyingTakesThePriceUnlocksAndChoosesOnceAndNeverOverdraws) {
  // A weapon and a skin at the same price, each bought for the player's side.
  struct Item {
    std::string button;  // on the player's list
    const char* tab;
    std::string key, opponentKey;
    const int* chosen;
  };
  // The keys are spelled out, not built by unlock(), because a skin's key has another middle part:
  // "PlayerSkin" in place of "Weapon".
  const Item items[] = {
      {"PlayerWeapon" + std::to_string(kHammer), "WeaponsTab", "SkinType1WeaponTrue", "SkinType1WeaponFalse",
       &SelectionManager::SelectedPlayerWeapon},
      {"PlayerSkin" + std::to_string(kNinja), "SkinsTab", "SkinType5PlayerSkinTrue", "SkinType5PlayerSkinFalse",
       &SelectionManager::SelectedPlayerSkin},
  };
  // One coin over the price, exactly the price, and one short: an exact purse must buy and end at
  // 0.
  struct Case {
    int coins;
    bool canBuy;
  };
  for (const Item& it : items)
    for (Case c : {Case{301, true}, Case{300, true}, Case{299, false}}) {
      SCOPED_TRACE(it.button + " with " + std::to_string(c.coins));
      // An empty store for each of the six runs, so that an unlock bought in one does not make the
      // item free in the next. The coins go in before the menu opens.
      PreferenceStore::global().openInMemory();
      PreferenceStore::global().setInt("AddCoins", c.coins);
      selectionFor("OnePlayer");
      ASSERT_TRUE(press(it.tab));
      run(0.05f);
      // Counted before the purchase and compared as a difference, because only the one sound added
      // by buying matters.
      const int clinks = world.audio().playCount("coin");
      ASSERT_TRUE(press(it.button));
      EXPECT_EQ(shown("BuyItem"), c.canBuy);
      EXPECT_TRUE(shown("WatchAdItem"));
      if (!c.canBuy) {
        // Not offered, and refused even if called.
        item(it.button)->BuyItem();
        EXPECT_EQ(MainMenuController::UserCoins(), c.coins);
        EXPECT_EQ(stored(it.key), -1);
        continue;
      }
      ASSERT_TRUE(press("BuyItem"));
      // The first two purses end at 1 and 0.
      EXPECT_EQ(MainMenuController::UserCoins(), c.coins - 300);
      EXPECT_EQ(stored(it.key), 1);
      EXPECT_EQ(stored(it.opponentKey), -1);  // the opponent's list keeps its own lock
      // The pointer leads to the static itself, so this reads the choice as it stands after the
      // purchase.
      EXPECT_EQ(*it.chosen, item(it.button)->Index());
      EXPECT_TRUE(playOn());
      EXPECT_FALSE(shown("BuyItem"));
      EXPECT_FALSE(adBadge(it.button));
      EXPECT_EQ(world.audio().playCount("coin"), clinks + 1);
      // The coins are checked right after the purchase, the label on screen only after half a
      // second of frames.
      run(0.5f);
      EXPECT_EQ(text("UserCoins"), std::to_string(c.coins - 300));
      // Owned now: a tap chooses it, and a stale offer never takes the coins again.
      press(it.button);
      EXPECT_FALSE(shown("BuyItem"));
      // Called directly because the button is hidden by now; ownership alone has to stop a second
      // charge.
      item(it.button)->BuyItem();
      EXPECT_EQ(MainMenuController::UserCoins(), c.coins - 300);
    }
}

// Short of the price, the BUY spot says how many coins are missing instead of staying empty.
TEST_F(MenuShopTest, AnItemThePlayerCannotAffordSaysHowManyCoinsAreMissing) {
  PreferenceStore::global().setInt("AddCoins", 180);
  selectionFor("OnePlayer");
  EXPECT_FALSE(shown("NeedCoins"));
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kHammer)));
  EXPECT_FALSE(shown("BuyItem"));
  EXPECT_TRUE(shown("WatchAdItem"));
  ASSERT_TRUE(shown("NeedCoins"));
  EXPECT_EQ(text("NeedCoinsLabel"), "NEED 120 MORE");
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kBomb)));
  EXPECT_EQ(text("NeedCoinsLabel"), "NEED 720 MORE");
  // A choice of an unlocked item ends the offer and the note with it.
  ASSERT_TRUE(press("PlayerWeapon0"));
  EXPECT_FALSE(shown("NeedCoins"));
  // Enough coins: BUY, and no note.
  PreferenceStore::global().setInt("AddCoins", 300);
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kHammer)));
  EXPECT_TRUE(shown("BuyItem"));
  EXPECT_FALSE(shown("NeedCoins"));
  // The panel's back button takes the note away too.
  PreferenceStore::global().setInt("AddCoins", 10);
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kHammer)));
  EXPECT_EQ(text("NeedCoinsLabel"), "NEED 290 MORE");
  ASSERT_TRUE(press("Back"));
  EXPECT_FALSE(shown("NeedCoins"));
}

TEST_F(MenuShopTest, TheSharedOfferActsOnTheItemTappedLast) {
  // Enough for either item, so the purchase is offered on both taps and only the order decides
  // which one is bought.
  PreferenceStore::global().setInt("AddCoins", 5000);
  selectionFor("OnePlayer");
  press("PlayerWeapon" + std::to_string(kHammer));
  press("PlayerWeapon" + std::to_string(kBomb));
  ASSERT_TRUE(press("BuyItem"));
  EXPECT_EQ(unlock(kBomb, true), 1);
  // The hammer was tapped first and must stay locked; 4100 coins left shows that the bomb's price
  // alone was taken.
  EXPECT_EQ(unlock(kHammer, true), -1);
  EXPECT_EQ(MainMenuController::UserCoins(), 5000 - 900);
}

// A locked skin previewed, then an unlocked weapon chosen: PLAY still waits for the skin,
// so the skin's offer stays on screen, and buys the skin.
TEST_F(MenuShopTest, APreviewThatKeepsPlayOffKeepsItsOffer) {
  PreferenceStore::global().setInt("AddCoins", 5000);
  selectionFor("OnePlayer");
  ASSERT_TRUE(press("SkinsTab"));
  run(0.05f);
  ASSERT_TRUE(press("PlayerSkin" + std::to_string(kNinja)));
  ASSERT_TRUE(press("WeaponsTab"));
  run(0.05f);
  ASSERT_TRUE(press("PlayerWeapon0"));
  EXPECT_FALSE(playOn());
  EXPECT_TRUE(shown("BuyItem"));
  EXPECT_TRUE(shown("WatchAdItem"));
  ASSERT_TRUE(press("SkinsTab"));
  run(0.05f);
  EXPECT_TRUE(shown("BuyItem"));
  ASSERT_TRUE(press("BuyItem"));
  EXPECT_EQ(stored("SkinType5PlayerSkinTrue"), 1);
  EXPECT_EQ(MainMenuController::UserCoins(), 5000 - 300);
  EXPECT_TRUE(playOn());
}

// Two fingers let go of BUY in the same frame: the item is paid for once.
TEST_F(MenuShopTest, TwoReleasesOfBuyInOneFramePayOnce) {
  PreferenceStore::global().setInt("AddCoins", 5000);
  selectionFor("OnePlayer");
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kHammer)));
  run(kTapDelay);
  const Vector2 at = world.find("BuyItem")->getComponent<RectTransform>()->screenRect().center();
  for (int finger : {3, 4}) world.input().pushPointer({PointerEvent::Type::Down, finger, at});
  world.runFrame(0.02f);
  for (int finger : {3, 4}) world.input().pushPointer({PointerEvent::Type::Up, finger, at});
  world.runFrame(0.02f);
  EXPECT_EQ(unlock(kHammer, true), 1);
  EXPECT_EQ(MainMenuController::UserCoins(), 5000 - 300);
}

TEST_F(MenuShopTest, AnAdvertUnlocksOnlyWhenWatchedAndTakesNoCoins) {
  // An advert has to be ready before the offer is tapped, so the network is brought up ahead of
  // the selection screen.
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  selectionFor("OnePlayer");
  press("RedSide");
  const std::string bomb = "CpuWeapon" + std::to_string(kBomb);
  ASSERT_TRUE(press(bomb));
  ASSERT_TRUE(press("WatchAdItem"));
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  // Waits just until the close button can be pressed, which is too soon to earn the reward.
  ads.seconds(ads.sdk->options().closeButtonAfter + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());  // closed early
  // Gives a late result time to arrive, so the checks below do not pass merely because they ran
  // too early.
  ads.seconds(2);
  EXPECT_EQ(unlock(kBomb, false), -1);
  EXPECT_FALSE(playOn());
  // The preview outlives the unfinished advert, which is why the second attempt can press
  // WatchAdItem without tapping the bomb again.
  EXPECT_TRUE(selection()->enemyWeapons[kBomb]->activeSelf());
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, 0);

  ASSERT_TRUE(ads.untilReady());
  ads.seconds(3.1);
  ASSERT_TRUE(press("WatchAdItem"));
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  // This time the advert runs for its full rewarded length before it is closed.
  ads.seconds(ads.sdk->options().rewardedSeconds + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  // The reward may come some frames after the close. The loop stops as soon as the unlock is
  // stored and gives up after 100 frames, leaving the next check to fail.
  for (int i = 0; i < 100 && unlock(kBomb, false) != 1; ++i) ads.frame();
  EXPECT_EQ(unlock(kBomb, false), 1);
  // Ownership is kept per side: the opponent's bomb does not unlock the player's.
  EXPECT_EQ(unlock(kBomb, true), -1);
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, kBomb);
  EXPECT_TRUE(selection()->cpuEnemyWeaponBtnHighlight[kBomb]->activeSelf());
  EXPECT_TRUE(playOn());
  EXPECT_EQ(MainMenuController::UserCoins(), 600);
}

TEST_F(MenuShopTest, TheFightHandsEachSideTheWeaponChosenAndNotOnePreviewed) {
  PreferenceStore::global().setInt("AddCoins", 5000);
  selectionFor("OnePlayer");
  press("PlayerWeapon" + std::to_string(kKatanaSlot));
  press("RedSide");
  press("CpuWeapon" + std::to_string(kHammer));
  press("BuyItem");
  press("CpuWeapon" + std::to_string(kBomb));  // previewed, not bought
  // The hammer is owned by now, so this tap chooses it again and ends the bomb's preview; until
  // then the play button stays off.
  press("CpuWeapon" + std::to_string(kHammer));
  ASSERT_TRUE(playOn());
  ASSERT_TRUE(press("Play"));
  run(0.2f);
  auto* registry = AllFindGameObjects::instance;
  ASSERT_NE(registry, nullptr);
  // The fight's weapon arrays are indexed by the same slots as the menu's lists.
  EXPECT_TRUE(registry->PlayerGuns[kKatanaSlot]->activeSelf());
  EXPECT_TRUE(registry->EnemyGuns[kHammer]->activeSelf());
  // The bomb was on the figure in the menu but never chosen, so it must not reach the fight.
  EXPECT_FALSE(registry->EnemyGuns[kBomb]->activeSelf());
}

}  // namespace

namespace {

// The last skin, weapon and arena of each side come back at the next menu start, as long as
// they are still unlocked and in range; anything else falls back to the first item.
TEST_F(MenuShopTest, TheLastChoicesArePreselectedAtTheNextMenuStart) {
  PreferenceStore::global().setInt("AddCoins", 5000);
  selectionFor("OnePlayer");
  ASSERT_TRUE(press("PlayerWeapon" + std::to_string(kHammer)));
  ASSERT_TRUE(press("BuyItem"));
  press("RedSide");
  ASSERT_TRUE(press("CpuWeapon" + std::to_string(kKnifeSlot)));
  ASSERT_TRUE(press("SkinsTab"));
  run(0.05f);
  ASSERT_TRUE(press("CpuSkin" + std::to_string(kNinja)));
  ASSERT_TRUE(press("BuyItem"));
  ASSERT_TRUE(press("MapRight"));
  ASSERT_TRUE(press("MapRight"));

  SelectionManager::ResetSelections();
  selectionFor("OnePlayer");
  EXPECT_EQ(SelectionManager::SelectedPlayerWeapon, kHammer);
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, kKnifeSlot);
  EXPECT_EQ(SelectionManager::SelectedEnemySkin, kNinja);
  EXPECT_EQ(SelectionManager::SelectedPlayerSkin, 0);
  EXPECT_EQ(SelectionManager::SelectedMapIndex, 2);
  EXPECT_FALSE(MapSelection::IsRandom);
  EXPECT_TRUE(selection()->playerWeapons[kHammer]->activeSelf());
  EXPECT_TRUE(selection()->playerWeaponBtnHighlight[kHammer]->activeSelf());
  EXPECT_TRUE(selection()->enemyWeapons[kKnifeSlot]->activeSelf());
  EXPECT_EQ(selection()->shownEnemySkin(), kNinja);
  EXPECT_TRUE(playOn());
  EXPECT_EQ(stored("LastPlayerWeapon"), kHammer);
  EXPECT_EQ(stored("LastMap"), 2);
}

TEST_F(MenuShopTest, AStoredChoiceThatIsLockedOrOutOfRangeFallsBackToTheFirstItem) {
  struct Case {
    const char* key;
    int value;
    const int* chosen;
  };
  const Case cases[] = {
      {"LastPlayerWeapon", kHammer, &SelectionManager::SelectedPlayerWeapon},  // locked
      {"LastPlayerWeapon", 999, &SelectionManager::SelectedPlayerWeapon},
      {"LastEnemyWeapon", -4, &SelectionManager::SelectedEnemyWeapon},
      {"LastPlayerSkin", kNinja, &SelectionManager::SelectedPlayerSkin},  // locked
      {"LastEnemySkin", 999, &SelectionManager::SelectedEnemySkin},
      {"LastMap", 999, &SelectionManager::SelectedMapIndex},
      {"LastMap", -1, &SelectionManager::SelectedMapIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
    PreferenceStore::global().openInMemory();
    PreferenceStore::global().setInt(c.key, c.value);
    selectionFor("OnePlayer");
    EXPECT_EQ(*c.chosen, 0);
    EXPECT_TRUE(MapSelection::IsRandom);
    EXPECT_TRUE(playOn());
    EXPECT_TRUE(selection()->playerWeapons[0]->activeSelf());
    EXPECT_EQ(selection()->shownPlayerSkin(), 0);
  }
}

}  // namespace
