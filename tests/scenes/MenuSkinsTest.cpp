// The skins page of the selection screen and the skin table behind it: choosing and
// previewing skins on both sides, the figures and the fighters dressed from one table.
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "match/AllFindGameObjects.h"
#include "menus/PanelSelectionHandler.h"
#include "menus/PlaySkin.h"
#include "menus/bodyPart.h"
#include "scenes/MenuSceneFixture.h"
#include "scenes/ShopPrices.h"
#include "scenes/SkinTable.h"

namespace {

// Presses buttons of the menu scene by name and then compares three things: the static choices in
// SelectionManager, the parts of the two menu figures, and the parts of the fighters in the match.
// expectDressed is the shared check, called with menu true for figures and false for fighters, so
// both are held against skinTable(). A preview changes the figure and its highlight but leaves the
// static choice alone, and the tests check those separately. The choices are statics, so they
// outlive a scene load, which is how the fight and the menu after it can read them.
constexpr int kCap = 1;       // free
constexpr int kNinja = 5;     // 300
constexpr int kPumpkin = 10;  // 350, a big head: it sits higher than the plain one
// The tests need the cap to be choosable at once and the other two to start locked, so a price
// change stops the build here instead of failing a test in a confusing way.
static_assert(kSkinPrices[kCap] == 0 && kSkinPrices[kNinja] == 300 && kSkinPrices[kPumpkin] == 350);

class MenuSkinsTest : public MenuSceneFixture {
 protected:
  // Presses no tab, so the screen stays on the page it opens with. A failed ASSERT returns from
  // this helper only: the test is marked failed, but the caller runs on.
  void selectionFor(const char* mode) {
    openPlainMenu();
    ASSERT_TRUE(press(mode));
    run(0.05f);
  }
  // Reads the static at each call. A pointer kept across a scene load could belong to the menu
  // that was there before.
  SelectionManager* selection() const { return SelectionManager::instance; }
  bool playOn() const { return world.find("Play")->getComponent<Button>()->interactable; }

  // Every part wears skin s of the table, the head where that table puts it.
  static void expectDressed(const std::vector<bodyPart*>& parts, int s, bool menu) {
    const PlaySkin& table = skinTable();
    // With no parts the loop would check nothing and pass.
    ASSERT_FALSE(parts.empty());
    for (bodyPart* part : parts) {
      SCOPED_TRACE(part->MyBodyPartType);
      EXPECT_EQ(part->SelectedSkin, s);
      EXPECT_EQ(part->MyspriteRenderer->sprite, table.playerOutfits[s]._playerBodyparts[part->MyBodyPartType]);
      // The plain drawing is hidden through its alpha, while the skin is drawn by MyspriteRenderer
      // with the outline object switched on.
      EXPECT_EQ(part->MainSprite->color.a, 0);
      EXPECT_TRUE(part->Outline->activeSelf());
      // Only the head has a place for each skin, and the menu and the fight keep separate lists of
      // them. The height alone is compared.
      if (part->MyBodyPartType == kSkinHead) {
        const Vector3 at = part->MyspriteRenderer->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.y, (menu ? table.positons : table._facePosGameplay)[s].y);
      }
    }
  }
  static std::vector<bodyPart*> fighterParts(GameObject* root) {
    return root->getComponentsInChildren<bodyPart>(true);
  }
};

// The lists of the table run in parallel, with skin s at index s in each. The sizes are asserted
// first because the loop indexes them without a check of its own.
TEST(SkinTableTest, EverySkinHasASpriteAndAnOutlineForEveryPartAndHeadPlacesForMenuAndFight) {
  const PlaySkin& table = skinTable();
  ASSERT_GE(table.count(), 12);
  EXPECT_EQ(table.count(), kSkinCount);
  EXPECT_EQ(static_cast<int>(skinPictures().size()), table.count());
  ASSERT_EQ(static_cast<int>(table.playerOutfitsOutline.size()), table.count());
  ASSERT_EQ(static_cast<int>(table.positons.size()), table.count());
  ASSERT_EQ(static_cast<int>(table._facePosGameplay.size()), table.count());
  ASSERT_EQ(static_cast<int>(table.names.size()), table.count());
  std::set<std::string> names;
  for (int s = 0; s < table.count(); ++s) {
    SCOPED_TRACE(skinName(s));
    EXPECT_FALSE(table.nameOf(s).empty());
    // The second value of insert is false when the name is already in the set.
    EXPECT_TRUE(names.insert(table.nameOf(s)).second) << "two skins share a name";
    for (int type = 0; type < kSkinPartTypes; ++type) {
      EXPECT_TRUE(table.has(s, type));
      EXPECT_NE(table.playerOutfitsOutline[s]._playerBodyparts.at(type), nullptr);
    }
  }
  // The pumpkin's head differs between menu and fight, and from skin 0 in the fight, so
  // expectDressed on the pumpkin can tell when a head was placed from the wrong list or left where
  // the plain one sits.
  EXPECT_GT(table.positons[kPumpkin].y, table._facePosGameplay[kPumpkin].y);
  EXPECT_GT(table._facePosGameplay[kPumpkin].y, table._facePosGameplay[0].y);
}

TEST_F(MenuSkinsTest, TheScreenOpensOnTheSkinsPageAndTheTabsSwapPagesAndLightTheirImage) {
  selectionFor("OnePlayer");
  // Looks the tab up at each call, so the colour is the one after the latest press.
  auto tint = [&](const char* tab) { return world.find(tab)->getComponent<PanelSelectionHandler>()->currentBtn->color; };
  EXPECT_TRUE(shown("PlayerSkin0"));
  EXPECT_FALSE(shown("PlayerWeapon0"));
  EXPECT_EQ(tint("SkinsTab"), PanelSelectionHandler::kLit);
  EXPECT_EQ(tint("WeaponsTab"), PanelSelectionHandler::kDimmed);
  ASSERT_TRUE(press("WeaponsTab"));
  run(0.05f);
  EXPECT_FALSE(shown("PlayerSkin0"));
  EXPECT_TRUE(shown("PlayerWeapon0"));
  EXPECT_EQ(tint("SkinsTab"), PanelSelectionHandler::kDimmed);
  EXPECT_EQ(tint("WeaponsTab"), PanelSelectionHandler::kLit);
  // Back and in again: skins first.
  ASSERT_TRUE(press("Back"));
  // The weapons page was open when the panel was left, so finding the skins page here shows that
  // entering resets it, in the other mode's panel too.
  ASSERT_TRUE(press("TwoPlayers"));
  run(0.05f);
  EXPECT_TRUE(shown("BlueSkin0"));
  EXPECT_FALSE(shown("BlueWeapon0"));
  EXPECT_EQ(tint("SkinsTab"), PanelSelectionHandler::kLit);
}

TEST_F(MenuSkinsTest, UnlockedSkinsAreChosenForEachSideInEachPanelAndDressTheirFigure) {
  selectionFor("OnePlayer");
  expectDressed(selection()->PlayerSkin, 0, true);
  expectDressed(selection()->EnemySkin, 0, true);
  for (bodyPart* part : selection()->EnemySkin) EXPECT_TRUE(part->IsAI);
  ASSERT_TRUE(press("PlayerSkin" + std::to_string(kCap)));
  EXPECT_EQ(SelectionManager::SelectedPlayerSkin, kCap);
  EXPECT_TRUE(selection()->PlayerSkinBtnHighlight[kCap]->activeSelf());
  EXPECT_FALSE(selection()->PlayerSkinBtnHighlight[0]->activeSelf());
  expectDressed(selection()->PlayerSkin, kCap, true);
  expectDressed(selection()->EnemySkin, 0, true);
  ASSERT_TRUE(press("RedSide"));
  ASSERT_TRUE(press("CpuSkin" + std::to_string(kCap)));
  EXPECT_EQ(SelectionManager::SelectedEnemySkin, kCap);
  // The opponent's list has a highlight array for each panel: this one for one player,
  // EnemySkinBtnHighlight for two. Both lists set the same SelectedEnemySkin.
  EXPECT_TRUE(selection()->cpuEnemySkinBtnHighlight[kCap]->activeSelf());
  expectDressed(selection()->EnemySkin, kCap, true);

  selectionFor("TwoPlayers");
  EXPECT_EQ(SelectionManager::SelectedPlayerSkin, kCap);  // a new visit starts from the last choice
  expectDressed(selection()->PlayerSkin, kCap, true);
  ASSERT_TRUE(press("BlueSkin" + std::to_string(kCap)));
  press("RedSide");
  ASSERT_TRUE(press("RedSkin" + std::to_string(kCap)));
  EXPECT_EQ(SelectionManager::SelectedPlayerSkin, kCap);
  EXPECT_EQ(SelectionManager::SelectedEnemySkin, kCap);
  EXPECT_TRUE(selection()->playerEnemySkin[kCap]->activeSelf());
  EXPECT_TRUE(selection()->EnemySkinBtnHighlight[kCap]->activeSelf());
}

// The card on each platform names what the figure wears, a preview too, and follows the
// figure as its platform slides in.
TEST_F(MenuSkinsTest, EachFigureShowsTheNameOfTheSkinItWearsOnItsPlatform) {
  selectionFor("OnePlayer");
  run(1.0f);
  EXPECT_EQ(text("PlayerSkinName"), "CLASSIC");
  EXPECT_EQ(text("EnemySkinName"), "CLASSIC");
  ASSERT_TRUE(press("PlayerSkin" + std::to_string(kNinja)));
  EXPECT_EQ(text("PlayerSkinName"), "NINJA");
  ASSERT_TRUE(press("RedSide"));
  ASSERT_TRUE(press("CpuSkin" + std::to_string(kCap)));
  EXPECT_EQ(text("EnemySkinName"), "CAP");
  EXPECT_EQ(text("PlayerSkinName"), "NINJA");
  const Camera* cam = Camera::main(world);
  for (auto [card, figure] : {std::pair{"PlayerSkinName", "PlayerOnPlatform"}, std::pair{"EnemySkinName", "EnemyOnPlatform"}}) {
    // Just under the platform (0.5 world units high), wherever it has slid.
    const Vector3 platform = world.find(figure)->transform()->child(0)->position();
    const Vector2 at = cam->worldToScreen({platform.x, platform.y});
    const UiRect r = world.find(card)->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.center().x, at.x, 1) << card;
    // Screen y grows upwards, so r.y + r.height is the card's top edge. It must lie between a
    // quarter and half a world unit below the platform's centre: at 100 pixels per unit and a
    // centre at y 400, between 350 and 375.
    EXPECT_LT(r.y + r.height, at.y - 0.25f * cam->pixelsPerUnit()) << card;
    EXPECT_GT(r.y + r.height, at.y - 0.5f * cam->pixelsPerUnit()) << card;
  }
  ASSERT_TRUE(press("Back"));
  run(0.5f);
  EXPECT_FALSE(shown("PlayerSkinName"));
}

TEST_F(MenuSkinsTest, ALockedSkinIsPreviewedButTheFightWearsTheChoiceAndTheMenuComesBackWithIt) {
  selectionFor("OnePlayer");
  ASSERT_TRUE(press("PlayerSkin" + std::to_string(kCap)));
  ASSERT_TRUE(press("PlayerSkin" + std::to_string(kNinja)));
  expectDressed(selection()->PlayerSkin, kNinja, true);
  EXPECT_TRUE(selection()->PlayerSkinBtnHighlight[kNinja]->activeSelf());
  // The highlight has moved to the ninja, but the choice is still the cap tapped before it.
  EXPECT_EQ(SelectionManager::SelectedPlayerSkin, kCap);
  EXPECT_FALSE(playOn());
  // The opponent's pumpkin, bought with the starting coins, for a head that sits higher.
  ASSERT_TRUE(press("RedSide"));
  ASSERT_TRUE(press("CpuSkin" + std::to_string(kPumpkin)));
  ASSERT_TRUE(press("BuyItem"));
  // The key ends in False for the opponent's side and True for the player's, so each side unlocks
  // a skin for itself.
  EXPECT_EQ(stored("SkinType" + std::to_string(kPumpkin) + "PlayerSkinFalse"), 1);
  EXPECT_TRUE(selection()->cpuEnemySkinBtnHighlight[kPumpkin]->activeSelf());
  expectDressed(selection()->EnemySkin, kPumpkin, true);
  EXPECT_FALSE(playOn());  // the player's side still previews the ninja
  ASSERT_TRUE(press("BlueSide"));
  // Tapping the cap again, though it is already the choice, is what ends the preview and frees the
  // play button.
  ASSERT_TRUE(press("PlayerSkin" + std::to_string(kCap)));
  EXPECT_FALSE(shown("BuyItem"));
  EXPECT_FALSE(shown("WatchAdItem"));
  ASSERT_TRUE(playOn());

  ASSERT_TRUE(press("Play"));
  run(0.3f);
  auto* registry = AllFindGameObjects::instance;
  ASSERT_NE(registry, nullptr);
  expectDressed(fighterParts(registry->Player), kCap, false);
  expectDressed(fighterParts(registry->Enemy), kPumpkin, false);
  // expectDressed looks only at the parts it is given, so the count is what would reveal one
  // missing from the ragdoll.
  EXPECT_EQ(fighterParts(registry->Player).size(), 13u);  // every drawn part of the ragdoll

  // The menu after the fight dresses the figures in the choices, not in the preview.
  world.loadSceneNow(kMenuScene);
  run(0.1f);
  expectDressed(SelectionManager::instance->PlayerSkin, kCap, true);
  expectDressed(SelectionManager::instance->EnemySkin, kPumpkin, true);
}

TEST_F(MenuSkinsTest, ASkinTheTableDoesNotHoldLeavesTheFighterInItsPlainDrawing) {
  // One past the last index: with 12 skins the valid ones are 0 to 11, and this would be 12. The
  // fight is loaded directly, so no menu start can replace the value first.
  SelectionManager::SelectedPlayerSkin = kSkinCount;  // a stale choice
  world.loadSceneNow(kFightScene);
  run(0.3f);
  for (bodyPart* part : fighterParts(AllFindGameObjects::instance->Player)) {
    EXPECT_EQ(part->MainSprite->color.a, 1);
    EXPECT_FALSE(part->Outline->activeSelf());
  }
  // The enemy's choice is still 0, so a bad index on one side must not undress the other.
  expectDressed(fighterParts(AllFindGameObjects::instance->Enemy), 0, false);
}

}  // namespace
