// The duel as a whole: the scene's wiring per mode, and whole fights played through the
// same pointer events a finger makes.
#include <gtest/gtest.h>

#include "app/ScriptedPlayer.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/FightRecord.h"
#include "match/GameManager.h"
#include "match/barre.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/FighterPrefab.h"
#include "scenes/Scenes.h"

namespace {

class FightSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::global().openInMemory();
    registerScenes();
  }
  void TearDown() override {
    GameManager::OnePlayer = true;
    MapSelection::IsRandom = true;
  }

  void load(bool onePlayer, int playerWeapon, int enemyWeapon) {
    GameManager::OnePlayer = onePlayer;
    GameManager::Survival = false;
    GameManager::OnlineMode = false;
    SelectionManager::SelectedPlayerWeapon = playerWeapon;
    SelectionManager::SelectedEnemyWeapon = enemyWeapon;
    // The plain stadium, whatever the rotation has reached.
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = 1;
    world.loadSceneNow("GamePlayNew");
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50); ++i) world.runFrame(0.02f);
  }
  World world;
};

TEST_F(FightSceneTest, RegistrySwitchesOnEachSidesChosenWeapon) {
  load(true, kSwordSlot, kKatanaSlot);
  seconds(0.2f);
  auto* registry = AllFindGameObjects::instance;
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(registry->PlayerGuns.size(), static_cast<size_t>(kWeaponSlotCount));
  EXPECT_TRUE(registry->PlayerGuns[kSwordSlot]->activeSelf());
  EXPECT_FALSE(registry->PlayerGuns[kKatanaSlot]->activeSelf());
  EXPECT_FALSE(registry->EnemyGuns[kSwordSlot]->activeSelf());
  EXPECT_TRUE(registry->EnemyGuns[kKatanaSlot]->activeSelf());
  EXPECT_EQ(registry->PlayerGuns[kSwordSlot]->name(), "Sword");
  EXPECT_EQ(registry->EnemyGuns[kKatanaSlot]->name(), "Katana");
}

TEST_F(FightSceneTest, ModeDecidesWhoSteersTheSecondFighter) {
  struct Case {
    bool onePlayer;
    bool secondPiloted;
    bool secondStickShown;
  };
  for (Case c : {Case{true, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(c.onePlayer ? "one player" : "two players");
    load(c.onePlayer, kSwordSlot, kSwordSlot);
    seconds(0.1f);
    auto* registry = AllFindGameObjects::instance;
    auto* first = registry->PlayerBout->getComponent<PlayerDirection>();
    auto* second = registry->EnemyBout->getComponent<PlayerDirection>();
    EXPECT_FALSE(first->AI);
    EXPECT_EQ(second->AI, c.secondPiloted);
    EXPECT_EQ(second->Joystick->gameObject()->activeInHierarchy(), c.secondStickShown);
    EXPECT_TRUE(first->Joystick->gameObject()->activeInHierarchy());
  }
}

// Whole fights against the pilot, through the same pointer events a finger makes.
TEST_F(FightSceneTest, FightsEndWithTheRightTitleAndReward) {
  struct Case {
    ScriptedPlayer::Style style;
    int weapon;
    unsigned long long seed;
  };
  for (Case c : {Case{ScriptedPlayer::Style::Fight, kSwordSlot, 3}, Case{ScriptedPlayer::Style::Fight, kKatanaSlot, 4},
                 Case{ScriptedPlayer::Style::Idle, kSwordSlot, 5}}) {
    SCOPED_TRACE(c.seed);
    Random::seed(c.seed);
    MainMenuController::SetUserCoins(100);
    load(true, c.weapon, c.weapon);
    auto* registry = AllFindGameObjects::instance;
    auto* player = world.createObject("player")->addComponent<ScriptedPlayer>();
    player->style = c.style;
    player->seed = c.seed;
    ScriptedPlayer::Hand hand;
    hand.stick = registry->PlayerBout->getComponent<PlayerDirection>()->Joystick;
    hand.self = registry->PlayerBout->transform();
    hand.opponent = registry->EnemyBout->transform();
    player->hands.push_back(hand);

    for (int step = 0; step < 300 * 50 && !FightRecord::current().finished; ++step) world.runFrame(0.02f);
    const FightRecord& record = FightRecord::current();
    ASSERT_TRUE(record.finished) << "no result in five minutes";
    barre* firstBar = GameManager::instance->PlayerHeathBar;
    barre* secondBar = GameManager::instance->EnemyhealthBar;
    if (record.firstWon) {
      EXPECT_EQ(record.title, "You Win");
      EXPECT_EQ(secondBar->Hp, 0);
      EXPECT_GT(firstBar->Hp, 0);
    } else {
      EXPECT_EQ(record.title, "You Lose");
      EXPECT_EQ(firstBar->Hp, 0);
    }
    if (c.style == ScriptedPlayer::Style::Idle) {
      EXPECT_FALSE(record.firstWon) << "a player who never plays loses";
    }
    EXPECT_GE(record.endedAt - record.startedAt, 3.0) << "no fight is over in a flash";
    seconds(3);  // the count-up
    EXPECT_EQ(MainMenuController::UserCoins(), 100 + (record.firstWon ? 50 : 20));
  }
}

}  // namespace
