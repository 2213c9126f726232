/*
 * Checks the literal key strings and fallback values of the saved progress entries, and that
 * reading an entry does not create it. The tests work on the process-wide PreferenceStore, writing
 * through an entry and then looking the value up in the store by its literal key. An entry whose
 * key drifts from the expected string therefore fails here, even if its own get and set still
 * agree with each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PreferenceStore.h"
#include "match/GameManager.h"
#include "menus/MainMenuController.h"
#include "keys/ProgressKeys.h"

namespace {

class ProgressKeysTest : public ::testing::Test {
 protected:
  // One global store serves the whole process, so it is reopened before each test to start without
  // saved keys, and again afterwards so that nothing a test wrote carries over.
  void SetUp() override { PreferenceStore::global().openInMemory(); }
  void TearDown() override { PreferenceStore::global().openInMemory(); }
};

TEST_F(ProgressKeysTest, FreshInstallReadsEveryDefaultWithoutWriting) {
  struct Case {
    const IntPref& pref;
    const char* key;
    int fallback;
  };
  const Case cases[] = {
      {ProgressKeys::AddCoins, "AddCoins", 600},
      {ProgressKeys::UseBtn, "UseBtn", 0},
      {ProgressKeys::Sound, "Sound", 0},
      {ProgressKeys::Music, "Music", 0},
      {ProgressKeys::UserHasReviewed, "UserHasReviewed", 0},
      {ProgressKeys::HighestEnemyKill, "HighestEnemyKill", 0},
      {ProgressKeys::SetRewardDay, "SetRewardDay", 0},
      {ProgressKeys::AdsRemoved, "AdsRemoved", 0},
      {ProgressKeys::ShowAppOpenAfterwards, "ShowAppOpenAfterwards", 0},
      {ProgressKeys::MultiplayerUnlocked, "MultiplayerUnlocked", 0},
  };
  PreferenceStore& store = PreferenceStore::global();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.pref.key, c.key);
    EXPECT_EQ(c.pref.get(), c.fallback);
    c.pref.set(c.fallback + 17);  // the entry writes and reads its own key
    // The fallback of -1 differs from all the values written here, so a missing key cannot pass as
    // a match. For AddCoins the store must hold 600 + 17 = 617.
    EXPECT_EQ(store.getInt(c.key, -1), c.fallback + 17);
    // Removes the value just written. The checks after the loop expect untouched defaults and no
    // stored keys, so a leftover would break both.
    store.deleteKey(c.key);
  }
  EXPECT_EQ(ProgressKeys::HighScore.key, "HighScore");
  EXPECT_EQ(ProgressKeys::HighScore.get(), 0.0f);

  // What the menus see on a first start; reading writes nothing.
  EXPECT_EQ(MainMenuController::UserCoins(), 600);
  EXPECT_TRUE(MainMenuController::EffectValue());
  EXPECT_FALSE(MainMenuController::UserHasReviewed());
  EXPECT_EQ(GameManager().HighestKilledEnemy(), 0);
  EXPECT_EQ(ProgressKeys::Unlock(0, BtnType::PlayerSkin, true).get(), 0);
  for (const Case& c : cases) EXPECT_FALSE(store.hasKey(c.key)) << c.key;
  EXPECT_FALSE(store.hasKey("HighScore"));
  // A readable fallback must not count as a stored value: get() has already returned 0 for this
  // entry, yet exists() stays false.
  EXPECT_FALSE(ProgressKeys::UseBtn.exists());
  EXPECT_FALSE(ProgressKeys::ShowAppOpenAfterwards.exists());
}

TEST_F(ProgressKeysTest, UnlockKeyJoinsPrefixIndexKindAndSide) {
  struct Case {
    int index;
    BtnType type;
    bool isPlayer;
    const char* key;
  };
  const Case cases[] = {
      {0, BtnType::PlayerSkin, true, "SkinType0PlayerSkinTrue"},
      {12, BtnType::Weapon, false, "SkinType12WeaponFalse"},
      {3, BtnType::PlayerSkin, false, "SkinType3PlayerSkinFalse"},
      {7, BtnType::Weapon, true, "SkinType7WeaponTrue"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressKeys::UnlockKey(c.index, c.type, c.isPlayer), c.key);
  EXPECT_EQ(static_cast<int>(BtnType::PlayerSkin), 0);
  EXPECT_EQ(static_cast<int>(BtnType::Weapon), 1);

  // One side's unlock leaves the other side's button locked.
  ProgressKeys::Unlock(3, BtnType::PlayerSkin, true).set(1);
  // Reads through the literal key, so the two sides are told apart by the final True or False
  // alone.
  EXPECT_EQ(PreferenceStore::global().getInt("SkinType3PlayerSkinTrue"), 1);
  EXPECT_FALSE(PreferenceStore::global().hasKey("SkinType3PlayerSkinFalse"));
}

// Instance 0 keeps the bare name, while higher numbers are appended after an underscore, so two
// instances do not share an entry.
TEST_F(ProgressKeysTest, DailyRewardKeysCarryTheInstanceNumberAfterTheFirst) {
  EXPECT_EQ(ProgressKeys::DailyRewardKey(ProgressKeys::LastReward, 0), "LastReward");
  EXPECT_EQ(ProgressKeys::DailyRewardKey(ProgressKeys::LastRewardTime, 2), "LastRewardTime_2");
  EXPECT_EQ(ProgressKeys::DailyRewardKey(ProgressKeys::DebugTime, 1), "DebugTime_1");
}

}  // namespace
