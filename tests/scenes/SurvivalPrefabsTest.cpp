// The survival computer fighters as the fight scene builds them: each template carries
// its own weapon and nothing of the other slots, its limbs are one polygon each, and
// copies of every template fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "match/AiHandler.h"
#include "match/GameManager.h"
#include "match/SurvivalFallZone.h"
#include "match/SurvivalModeHandler.h"
#include "match/barre.h"
#include "menus/CoinTotalLabel.h"
#include "menus/MainMenuController.h"
#include "menus/SelectionManager.h"
#include "scenes/Arenas.h"
#include "scenes/FighterPrefab.h"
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

TEST_F(SurvivalPrefabsTest, ThePersonStandsWholeOnTheArenasStartMark) {
  // The arena puts the person on its start mark, away from where the fight scene built
  // it: every part, the dragged hand too, must arrive, or the hand fights from the old
  // place with the body hanging seven units off it.
  GameObject* hand = world.find("bout");
  GameObject* forearm = world.find("Avant-bras R");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(forearm, nullptr);
  for (int second = 0; second < 3; ++second) {
    const float gap = (hand->transform()->position().xy() - forearm->transform()->position().xy()).length();
    EXPECT_LT(gap, 0.8f) << "after " << second << " s";
    frames(50);
  }
}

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

// Every capsule of the fighter prefab is, on a computer fighter and on the person in
// survival, one polygon spanning the same length and width; a copy keeps it.
TEST_F(SurvivalPrefabsTest, LimbsAreOnePolygonAsLongAndWideAsThePrefabsCapsules) {
  const FighterParts reference = buildFighter(world, {true, {0, 40}, nullptr});
  auto capsuleNamed = [&reference](const std::string& name) -> const CapsuleCollider* {
    for (GameObject* part : reference.bodyParts)
      if (part->name() == name) return part->getComponent<CapsuleCollider>();
    return nullptr;
  };
  GameObject* person = world.find("Perso");
  ASSERT_NE(person, nullptr);
  std::vector<GameObject*> fighters = waves->gameObjectsArray;
  fighters.push_back(world.instantiate(fighters[0], waves->InstaiaionPos[0]->position(), 0));
  fighters.push_back(person);
  for (GameObject* fighter : fighters) {
    int limbs = 0;
    for (Transform* part : fighter->transform()->children()) {
      std::string name = part->gameObject()->name();
      const CapsuleCollider* capsule = capsuleNamed(name);
      if (!capsule) capsule = capsuleNamed(name + " d");  // the person's trunk parts, named as the first fighter's
      if (!capsule) continue;
      ++limbs;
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
    EXPECT_EQ(limbs, 10) << fighter->name();  // trunk, lower trunk, and two each of upper and lower arms and legs
  }
}

// Copies of every template chase the person and swing their weapons for a while (under
// the sanitizers this also shows that what the kept weapons point at is still there).
TEST_F(SurvivalPrefabsTest, CopiesOfEveryTemplateFight) {
  GameManager* manager = GameManager::instance;
  manager->PlayerHeathBar->setHp(100);
  manager->StopInstatingAi = false;
  for (size_t i = 0; i < waves->gameObjectsArray.size(); ++i) {
    GameObject* foe = world.instantiate(waves->gameObjectsArray[i], waves->InstaiaionPos[i]->position(), 0);
    EXPECT_TRUE(weaponSlot(survivalFoes()[i].weaponSlot).carries(foe)) << i;
    foe->setActive(true);
  }
  frames(750);
  EXPECT_LT(manager->PlayerHeathBar->Hp, 100);
}

// The game over card says what the run paid (kills and the run's own coins), and the coin
// box behind it shows the new total though the paused game no longer moves its clock.
TEST_F(SurvivalPrefabsTest, TheGameOverShowsTheCoinsEarnedAndTheNewTotal) {
  const int before = MainMenuController::UserCoins();
  MainMenuController::AddUserCoins(26);  // two kills' coins
  frames(20);
  GameManager::instance->SurvivalComplete();
  frames(5);
  const int total = MainMenuController::UserCoins();
  EXPECT_EQ(total, before + 26 + 150);
  Text* box = world.findObjectsOfType<CoinTotalLabel>().at(0)->getComponent<Text>();
  EXPECT_EQ(box->text, std::to_string(total));
  EXPECT_EQ(GameManager::instance->CoinsEarned->text, "+176 COINS");
}

// The walls' tops are out of every foe's reach: a person who lands there and stands or
// lies on one must not stay, or the waves stop at their limit and the run never ends.
// Set down on either wall's top, upright or on its side, it is soon back on the floor.
TEST_F(SurvivalPrefabsTest, APersonOnAWallsTopIsBroughtBackIntoPlay) {
  auto zones = world.findObjectsOfType<SurvivalFallZone>();
  ASSERT_FALSE(zones.empty());
  GameObject* person = zones[0]->person;
  Rigidbody* trunk = zones[0]->personBody;
  ASSERT_NE(person, nullptr);
  ASSERT_NE(trunk, nullptr);
  std::vector<const BoxCollider*> walls;
  for (Transform* part : waves->transform()->children())
    if (part->gameObject()->name() == "mur") walls.push_back(part->gameObject()->getComponent<BoxCollider>());
  ASSERT_EQ(walls.size(), 2u);
  GameManager::instance->StopInstatingAi = false;  // no foes: the arena alone must bring it back
  for (const BoxCollider* wall : walls) {
    const Vector2 centre = wall->transform()->position().xy();
    const Vector2 half = wall->size() * 0.5f;
    for (float turn : {0.0f, 90.0f, -90.0f}) {
      const std::string pose = "wall at x " + std::to_string(centre.x) + ", turned " + std::to_string(turn);
      // The trunk over the middle of the top, the figure turned about it.
      const Vector2 target{centre.x, centre.y + half.y + (turn == 0 ? 2.0f : 0.6f)};
      const Vector2 from = trunk->position();
      const float c = std::cos(turn * 3.14159265f / 180), s = std::sin(turn * 3.14159265f / 180);
      for (Rigidbody* body : person->getComponentsInChildren<Rigidbody>()) {
        const Vector2 d = body->position() - from;
        body->setPosition(target + Vector2{c * d.x - s * d.y, s * d.x + c * d.y});
        body->setRotation(body->rotation() + turn);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
      }
      frames(500);  // 10 s: a falling figure drifts down at some four units a second
      EXPECT_LT(std::abs(trunk->position().x), std::abs(centre.x) - half.x) << pose;
      EXPECT_LT(trunk->position().y, kArenaGroundTop + 4) << pose;
    }
  }
}

}  // namespace
