// The survival computer fighters as the fight scene builds them: each template carries
// its own weapon and nothing of the other slots, its limbs are one polygon each, and
// copies of every template fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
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

// Every capsule of the person's figure is, on a computer fighter, one polygon spanning
// the same length and width; a copy keeps it.
TEST_F(SurvivalPrefabsTest, FoeLimbsAreOnePolygonAsLongAndWideAsThePersonsCapsules) {
  GameObject* person = world.find("Perso");
  ASSERT_NE(person, nullptr);
  auto personPart = [person](std::string name) -> Transform* {
    if (Transform* t = person->transform()->find(name)) return t;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, " d") == 0) name.resize(name.size() - 2);
    return person->transform()->find(name);  // the second fighter's trunk parts end in " d"
  };
  std::vector<GameObject*> foes = waves->gameObjectsArray;
  foes.push_back(world.instantiate(foes[0], waves->InstaiaionPos[0]->position(), 0));
  for (GameObject* foe : foes) {
    int limbs = 0;
    for (Transform* part : foe->transform()->children()) {
      Transform* mine = personPart(part->gameObject()->name());
      const auto* capsule = mine ? mine->gameObject()->getComponent<CapsuleCollider>() : nullptr;
      if (!capsule) continue;
      ++limbs;
      const std::string name = part->gameObject()->name();
      EXPECT_EQ(part->gameObject()->getComponent<CapsuleCollider>(), nullptr) << name;
      const auto* outline = part->gameObject()->getComponent<PolygonCollider>();
      ASSERT_NE(outline, nullptr) << name;
      EXPECT_FLOAT_EQ(outline->friction(), capsule->friction()) << name;
      const auto& points = outline->points();
      ASSERT_EQ(points.size(), 8u) << name;
      auto [left, right] = std::minmax_element(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
      auto [low, high] = std::minmax_element(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
      const Vector2 from = capsule->offset() - capsule->size() * 0.5f, to = capsule->offset() + capsule->size() * 0.5f;
      EXPECT_NEAR(left->x, from.x, 1e-5f) << name;
      EXPECT_NEAR(right->x, to.x, 1e-5f) << name;
      EXPECT_NEAR(low->y, from.y, 1e-5f) << name;
      EXPECT_NEAR(high->y, to.y, 1e-5f) << name;
    }
    EXPECT_EQ(limbs, 10) << foe->name();  // trunk, lower trunk, and two each of upper and lower arms and legs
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
