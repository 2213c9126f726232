/*
 * Checks that the registry shows the selected weapon of each side a few frames after the match
 * starts, and that an empty slot is logged while the other side still gets its weapon.
 */
#include <gtest/gtest.h>

#include "match/MatchTestSupport.h"

namespace {

class MatchRegistryTest : public ::testing::Test {
 protected:
  // Selections and the registry instance are static, so they would carry over into the next test.
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_F(MatchRegistryTest, ShowsEachSidesSelectedWeaponShortlyAfterStart) {
  SelectionManager::SelectedPlayerWeapon = 1;
  SelectionManager::SelectedEnemyWeapon = 2;
  World world;
  FightScene scene(world);
  for (int i = 0; i < 3; ++i) {
    for (auto* guns : {&scene.registry->PlayerGuns, &scene.registry->EnemyGuns}) {
      GameObject* gun = world.createObject("gun " + std::to_string(i));
      gun->setActive(false);
      guns->push_back(gun);
    }
  }
  scene.frames(2, 0.02f);
  EXPECT_EQ(AllFindGameObjects::instance, scene.registry);
  EXPECT_EQ(scene.registry->GameManager, scene.manager->gameObject());  // by its tag
  for (GameObject* gun : scene.registry->PlayerGuns) EXPECT_FALSE(gun->activeSelf());

  // No player gun shows after two frames (0.04 s) but the chosen one does after four (0.08 s), so
  // the reveal is delayed rather than done at start.
  scene.frames(2, 0.02f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.registry->PlayerGuns[i]->activeSelf(), i == 1) << i;
    EXPECT_EQ(scene.registry->EnemyGuns[i]->activeSelf(), i == 2) << i;
  }
}

TEST_F(MatchRegistryTest, AnEmptySlotIsReportedAndShowsNothingInItsPlace) {
  SelectionManager::SelectedPlayerWeapon = 1;  // a null entry: its weapon is not built
  SelectionManager::SelectedEnemyWeapon = 0;
  World world;
  FightScene scene(world);
  for (auto* guns : {&scene.registry->PlayerGuns, &scene.registry->EnemyGuns}) {
    GameObject* gun = world.createObject("gun");
    gun->setActive(false);
    *guns = {gun, nullptr};
  }
  LogCapture log;
  scene.frames(4, 0.02f);
  EXPECT_TRUE(log.contains("The player weapon slot 1 is empty"));
  // Slot 0 stays hidden: there is no fallback to a neighbouring weapon.
  EXPECT_FALSE(scene.registry->PlayerGuns[0]->activeSelf());
  EXPECT_TRUE(scene.registry->EnemyGuns[0]->activeSelf());
}

}  // namespace
