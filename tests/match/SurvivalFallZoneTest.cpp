// Survival's out-of-arena zone with real trigger contacts: a foe's trunk falling in
// leaves the run so the waves go on; the person's trunk falling in is set back whole.
#include "match/SurvivalFallZone.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "match/AiHandler.h"
#include "match/MatchTestSupport.h"
#include "match/SurvivalModeHandler.h"
#include "menus/MainMenuController.h"

namespace {

// Two layers keep the sides apart: the person's trunk and hand go on 8, a foe's trunk on 11.
constexpr int kPersonLayer = 8, kFoeLayer = 11;

class SurvivalFallZoneTest : public ::testing::Test {
 protected:
  // The zone's box is 6 high around y -20, so its top lies at -17. A part of radius 0.3 touches it
  // once its centre sinks to -16.7, which is 2.7 below the trunk's start at -14.
  void SetUp() override {
    resetProcessState();
    // Static state outlives a test, so the mode is set after the reset and before the scene is
    // built under it.
    GameManager::Survival = true;
    scene = std::make_unique<FightScene>(world);
    GameObject* arena = world.createObject("Survival Map");
    waves = arena->addComponent<SurvivalModeHandler>();
    waves->intervalTime = 1;
    waves->MaxAndMinNumberOfObject = {1, 1};
    GameObject* at = world.createObject("InstaiaionPos", arena);
    at->transform()->setPosition({0, 40});
    waves->InstaiaionPos = {at->transform()};
    GameObject* foe = world.createObject("Foe");
    foe->addComponent<AiHandler>();
    // The template itself stays inactive; the fighters in the arena are the ones a wave spawns
    // from it.
    foe->setActive(false);
    waves->gameObjectsArray = {foe};
    scene->manager->SetSurvivalModeHandler(waves);

    restart = world.createObject("StartingplayerPos", arena)->transform();
    restart->setPosition({0, 5});
    GameObject* zoneObject = world.createObject("out below", arena);
    zoneObject->transform()->setPosition({0, -20});
    auto* box = zoneObject->addComponent<BoxCollider>();
    box->setSize({60, 6});
    box->setIsTrigger(true);
    zone = zoneObject->addComponent<SurvivalFallZone>();
    person = world.createObject("Person");
    trunk = part(person, "Corps", "pointfaible", kPersonLayer, {-3, -14});
    hand = part(person, "bout", "membre", kPersonLayer, {-2, -14.5f});
    zone->person = person;
    zone->personBody = trunk;
    zone->restart = restart;
    scene->frames(1);
  }

  // The position is set before the body is added, and the caller gets the body to steer. The tag
  // tells a trunk (pointfaible) from a limb (membre).
  Rigidbody* part(GameObject* root, const std::string& name, const std::string& tag, int layer, Vector2 at) {
    GameObject* o = world.createObject(name, root);
    o->setTag(tag);
    o->setLayer(layer);
    o->transform()->setPosition(at);
    o->addComponent<CircleCollider>()->setRadius(0.3f);
    return o->addComponent<Rigidbody>();
  }

  // Declared before scene, so it is destroyed after it. The raw pointers below refer to objects
  // made in this world, and the fixture does not delete them.
  World world;
  std::unique_ptr<FightScene> scene;
  SurvivalModeHandler* waves = nullptr;
  SurvivalFallZone* zone = nullptr;
  Transform* restart = nullptr;
  GameObject* person = nullptr;
  Rigidbody* trunk = nullptr;
  Rigidbody* hand = nullptr;
};

// Ten alive hold the waves back; one of them falling out of the arena lets them come
// again, and pays nothing.
TEST_F(SurvivalFallZoneTest, AFoeThatFallsOutLeavesTheRunAndTheWavesComeBack) {
  // Ten at once are enough to hold the waves back. With the size then cut to one, the newcomer
  // after the fall makes 9 + 1 = 10, the same total as before, so the faller must also be looked
  // for by itself.
  waves->MaxAndMinNumberOfObject = {10, 10};
  waves->SpawnWave();
  waves->MaxAndMinNumberOfObject = {1, 1};
  ASSERT_EQ(waves->ActivePlayer.size(), 10u);
  GameObject* faller = waves->ActivePlayer.front();
  faller->transform()->setPosition({8, -14});
  part(faller, "Corps d", "pointfaible", kFoeLayer, {8, -14});
  // The other foes get trunks too, but at y 40 and without gravity, so no foe except the faller
  // reaches the zone.
  for (GameObject* other : waves->ActivePlayer)
    if (other != faller) part(other, "Corps d", "pointfaible", kFoeLayer, {8, 40})->setGravityScale(0);
  const int coins = MainMenuController::UserCoins();

  scene->frames(60);
  EXPECT_FALSE(faller->activeSelf());
  EXPECT_EQ(waves->ActivePlayer.size(), 10u) << "nine left, so the next wave came";
  EXPECT_EQ(std::count(waves->ActivePlayer.begin(), waves->ActivePlayer.end(), faller), 0);
  EXPECT_EQ(scene->manager->EnemyKillCount(), 0);
  EXPECT_EQ(MainMenuController::UserCoins(), coins);
  EXPECT_TRUE(faller->getComponent<AiHandler>()->IsFail) << "a fallen foe cannot be killed for coins later";
}

TEST_F(SurvivalFallZoneTest, ThePersonFallingOutIsSetBackWholeWithItsHealth) {
  // A partly empty bar shows both a set-back that costs health and one that refills it.
  scene->player.bar->setHp(0.6f);
  // Taken before the fall, about (1, -0.5). The offset survives only if every part is moved by the
  // same amount.
  const Vector2 apart = hand->position() - trunk->position();
  scene->frames(60);
  EXPECT_NEAR(trunk->position().x, 0, 0.3f);
  EXPECT_GT(trunk->position().y, restart->position().y) << "back above the start mark";
  EXPECT_LT(trunk->position().y, restart->position().y + zone->dropHeight + 0.1f);
  EXPECT_LT((hand->position() - trunk->position() - apart).length(), 0.3f) << "the hand came along";
  EXPECT_LT(trunk->velocity().y, 0) << "falling again from rest, not at the speed it fell out with";
  EXPECT_GT(trunk->velocity().y, -10);
  EXPECT_FLOAT_EQ(scene->player.bar->Hp, 0.6f);
  EXPECT_FALSE(scene->survivalPanel->activeSelf());
}

// A hand pushed under the floor is no fall: its trunk is still in the arena.
TEST_F(SurvivalFallZoneTest, OnlyTheTrunkCounts) {
  trunk->setPosition({-3, 10});
  trunk->setGravityScale(0);
  // The frame run in SetUp may already have given the trunk some speed, and with gravity off it
  // would keep drifting away from y 10.
  trunk->setVelocity({0, 0});
  // The hand starts 0.7 above first contact. Ending below -17 puts its centre inside the box, so
  // the zone was really reached while the trunk stayed put.
  hand->setPosition({-2, -16});
  scene->frames(40);
  EXPECT_NEAR(trunk->position().y, 10, 0.01f);
  EXPECT_LT(hand->position().y, -17) << "the hand went on into the zone";
}

}  // namespace
