#include <gtest/gtest.h>

#include <string>

#include "match/MatchTestSupport.h"
#include "menus/MainMenuController.h"
#include "menus/MenusTestSupport.h"

namespace {

class MainMenuControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
  PreferenceStore& store = PreferenceStore::global();
};

TEST_F(MainMenuControllerTest, CoinChangesReadModifyAndStoreTheBalance) {
  MainMenuController::SetUserCoins(MainMenuController::UserCoins() + 50);
  EXPECT_EQ(store.getInt("AddCoins"), 650);
  MainMenuController::SetUserCoins(MainMenuController::UserCoins() - 650);
  EXPECT_EQ(store.getInt("AddCoins", -1), 0);
  // No clamping: the balance is what the caller wrote.
  MainMenuController::SetUserCoins(MainMenuController::UserCoins() - 5);
  EXPECT_EQ(MainMenuController::UserCoins(), -5);
  store.setInt("AddCoins", 1234);  // written elsewhere, read here at once
  EXPECT_EQ(MainMenuController::UserCoins(), 1234);
}

TEST_F(MainMenuControllerTest, LayoutAndReviewCountOnlyTheirOneValue) {
  struct Case {
    const char* key;
    int stored;
    bool effectValue, reviewed;
  };
  // "UseBtn" is on only at 0, "UserHasReviewed" true only at 1.
  const Case cases[] = {{"0", 0, true, false}, {"1", 1, false, true}, {"10", 10, false, false}, {"5", 5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    store.setInt("UseBtn", c.stored);
    store.setInt("UserHasReviewed", c.stored);
    EXPECT_EQ(MainMenuController::EffectValue(), c.effectValue);
    EXPECT_EQ(MainMenuController::UserHasReviewed(), c.reviewed);
  }
  MainMenuController::SetEffectValue(false);
  EXPECT_EQ(store.getInt("UseBtn", -1), 10);
  MainMenuController::SetEffectValue(true);
  EXPECT_EQ(store.getInt("UseBtn", -1), 0);
  MainMenuController::SetUserHasReviewed(true);
  EXPECT_EQ(store.getInt("UserHasReviewed", -1), 1);
  MainMenuController::SetUserHasReviewed(false);
  EXPECT_EQ(store.getInt("UserHasReviewed", -1), 0);

  World world;
  FightScene scene(world);
  scene.manager->SetHighestKilledEnemy(7);
  EXPECT_EQ(store.getInt("HighestEnemyKill"), 7);
  store.setInt("HighestEnemyKill", 9);
  EXPECT_EQ(scene.manager->HighestKilledEnemy(), 9);
}

// The reward is in the file the moment the result is decided, so leaving the panel early
// (rematch half a second after "You Win") keeps all of it.
TEST_F(MainMenuControllerTest, ResultStoresTheWholeRewardAtOnceAndLeavingEarlyKeepsIt) {
  TempDataDir dir;
  ASSERT_TRUE(store.open(dir.path));
  store.setInt("AddCoins", 300);
  PreferenceStore reader(dir.path);  // a second connection sees only what reached the file
  ASSERT_TRUE(reader.isPersistent());

  GameManager::OnePlayer = true;
  {
    World world;
    FightScene scene(world);
    scene.frames(1);
    scene.manager->GameComplete("You Win", true);
    EXPECT_EQ(reader.getInt("AddCoins", -1), 350);
    scene.frames(25);  // half a second: the label has not begun to count
    EXPECT_EQ(scene.displayCoinsText->text, "300");
  }
  EXPECT_EQ(reader.getInt("AddCoins", -1), 350);
  store.openInMemory();
}

}  // namespace
