// The survival computer fighters as the fight scene builds them: each template carries
// its own weapon and nothing of the other slots, and copies of every template fight.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "match/AiHandler.h"
#include "match/GameManager.h"
#include "match/SurvivalModeHandler.h"
#include "match/barre.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"
#include "scenes/SurvivalPrefabs.h"
#include "scenes/WeaponSlots.h"

namespace {

class SurvivalPrefabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::global().openInMemory();
    registerScenes();
    Random::seed(3);
    GameManager::OnePlayer = false;
    GameManager::Survival = true;
    GameManager::OnlineMode = false;
    SelectionManager::SelectedPlayerWeapon = kSwordSlot;
    world.loadSceneNow("GamePlayNew");
    // The set-up makes the survival arena from its template once the fighters settle.
    frames(60);
    auto found = world.findObjectsOfType<SurvivalModeHandler>();
    ASSERT_FALSE(found.empty());
    waves = found[0];
  }
  void TearDown() override { GameManager::Survival = false; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
  World world;
  SurvivalModeHandler* waves = nullptr;
};

TEST_F(SurvivalPrefabsTest, EachTemplateCarriesOnlyItsOwnWeapon) {
  const auto& foes = survivalFoes();
  ASSERT_EQ(waves->gameObjectsArray.size(), foes.size());
  for (size_t i = 0; i < foes.size(); ++i) {
    const GameObject* foe = waves->gameObjectsArray[i];
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
      if (!weaponSlotFilled(slot)) continue;
      EXPECT_EQ(weaponSlot(slot).carries(foe), slot == foes[i].weaponSlot)
          << "template " << i << " (slot " << foes[i].weaponSlot << "), slot " << slot;
    }
  }
}

// Copies of every template chase the person and swing their weapons for a while (under
// the sanitizers this also shows that what the kept weapons point at is still there).
TEST_F(SurvivalPrefabsTest, CopiesOfEveryTemplateFight) {
  GameManager* manager = GameManager::instance;
  manager->PlayerHeathBar->Hp = 100;
  manager->StopInstatingAi = false;
  for (size_t i = 0; i < waves->gameObjectsArray.size(); ++i) {
    GameObject* foe = world.instantiate(waves->gameObjectsArray[i], waves->InstaiaionPos[i]->position(), 0);
    EXPECT_TRUE(weaponSlot(survivalFoes()[i].weaponSlot).carries(foe)) << i;
    foe->setActive(true);
  }
  frames(750);
  EXPECT_LT(manager->PlayerHeathBar->Hp, 100);
}

}  // namespace
