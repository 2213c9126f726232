// Survival's waves, deaths, coins and revive on the small fight scene, with plain
// templates standing in for the computer fighters.
#include "match/SurvivalModeHandler.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "match/AiHandler.h"
#include "match/AiJoint.h"
#include "match/CollisionWeapon.h"
#include "match/MatchTestSupport.h"
#include "menus/MainMenuController.h"

namespace {

class SurvivalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::Survival = true;
    scene = std::make_unique<FightScene>(world);
    scene->manager->coinsGiven = Ui::createText(scene->canvas, "coinsGiven", "", Ui::Anchors::center(), {}, {200, 60});
    GameObject* arena = world.createObject("Survival Map");
    waves = arena->addComponent<SurvivalModeHandler>();
    waves->intervalTime = 2;
    for (float x : {-5.0f, 5.0f}) {
      GameObject* at = world.createObject("InstaiaionPos", arena);
      at->transform()->setPosition({x, 0});
      waves->InstaiaionPos.push_back(at->transform());
    }
    GameObject* foe = world.createObject("Foe");
    auto* handler = foe->addComponent<AiHandler>();
    handler->giveCoinsOnKill = 7;
    handler->KillValues = 1;
    GameObject* joint = world.createObject("Joint", foe);
    joint->addComponent<AiJoint>();
    foe->setActive(false);
    waves->gameObjectsArray = {foe};
    scene->manager->SetSurvivalModeHandler(waves);
    scene->frames(1);
  }

  // Everything spawned so far, living or not.
  std::vector<GameObject*> alive() const { return waves->ActivePlayer; }
  AiHandler* handlerOf(GameObject* foe) { return foe->getComponent<AiHandler>(); }

  World world;
  std::unique_ptr<FightScene> scene;
  SurvivalModeHandler* waves = nullptr;
};

TEST_F(SurvivalTest, WavesComeAfterTheIntervalOnlyWhileSpawningIsOn) {
  waves->MaxAndMinNumberOfObject = {2, 2};
  ASSERT_TRUE(scene->manager->StopInstatingAi);
  scene->frames(90);  // 1.8 s
  EXPECT_TRUE(alive().empty());
  scene->frames(15);
  ASSERT_EQ(alive().size(), 2u);
  for (GameObject* foe : alive()) {
    EXPECT_TRUE(foe->activeSelf());
    EXPECT_EQ(handlerOf(foe)->SurvivalModeHandler, waves);
    const float x = foe->transform()->position().x;
    EXPECT_TRUE(x == -5.0f || x == 5.0f) << x;
  }
  scene->manager->StopInstatingAi = false;
  scene->frames(300);
  EXPECT_EQ(alive().size(), 2u);
}

// The limit is tested once per wave: nine alive and a wave of three gives twelve, and
// nothing more comes until deaths bring the count to nine.
TEST_F(SurvivalTest, TheLimitIsTestedOncePerWave) {
  waves->MaxAndMinNumberOfObject = {9, 9};
  waves->SpawnWave();
  ASSERT_EQ(alive().size(), 9u);
  waves->MaxAndMinNumberOfObject = {3, 3};
  scene->frames(110);
  ASSERT_EQ(alive().size(), 12u);
  scene->frames(300);
  EXPECT_EQ(alive().size(), 12u);
  for (int i = 0; i < 2; ++i) handlerOf(alive().front())->BodyOff();
  ASSERT_EQ(alive().size(), 10u);
  scene->frames(300);
  EXPECT_EQ(alive().size(), 10u) << "ten alive is still above the limit";
  handlerOf(alive().front())->BodyOff();
  scene->frames(110);
  EXPECT_EQ(alive().size(), 12u);
}

TEST_F(SurvivalTest, WaveSizesRangeFromTheLowerBoundUpToTheUpperOneExclusive) {
  waves->MaxAndMinNumberOfObject = {1, 3};
  std::set<size_t> sizes;
  for (int wave = 0; wave < 200; ++wave) {
    const size_t before = alive().size();
    waves->SpawnWave();
    sizes.insert(alive().size() - before);
    waves->PlayerRevive();
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2}));
}

// Two weapon touches on one fighter: one kill, one payment, and the pop-up goes away.
TEST_F(SurvivalTest, ADeathCountsAndPaysOnceAndThePopUpGoes) {
  waves->MaxAndMinNumberOfObject = {2, 2};
  waves->SpawnWave();
  scene->frames(1);
  const int coins = MainMenuController::UserCoins();
  GameObject* blade = world.createObject("blade");
  blade->addComponent<CollisionWeapon>();
  Collision touch;
  touch.gameObject = blade;
  GameObject* foe = alive().front();
  AiJoint* joint = foe->getComponentInChildren<AiJoint>();
  joint->onCollisionEnter(touch);
  joint->onCollisionEnter(touch);
  EXPECT_EQ(scene->manager->EnemyKillCount(), 1);
  EXPECT_EQ(scene->killCount->text, "1");
  EXPECT_EQ(MainMenuController::UserCoins(), coins + 7);
  EXPECT_EQ(alive().size(), 1u);
  EXPECT_TRUE(scene->manager->coinsGiven->gameObject()->activeSelf());
  EXPECT_EQ(scene->manager->coinsGiven->text, "$7");

  // Something that is not a weapon kills nobody.
  Collision bump;
  bump.gameObject = world.createObject("rock");
  alive().front()->getComponentInChildren<AiJoint>()->onCollisionEnter(bump);
  EXPECT_EQ(alive().size(), 1u);

  // A second kill just after the first hide: its own hide, a second later, takes it away.
  scene->frames(60);  // 1.2 s: the first hide, the cool-down starts
  alive().front()->getComponentInChildren<AiJoint>()->onCollisionEnter(touch);
  EXPECT_TRUE(scene->manager->coinsGiven->gameObject()->activeSelf());
  scene->frames(150);
  EXPECT_FALSE(scene->manager->coinsGiven->gameObject()->activeSelf());
  EXPECT_EQ(scene->manager->EnemyKillCount(), 2);
  EXPECT_EQ(MainMenuController::UserCoins(), coins + 14);
  EXPECT_FALSE(foe->activeSelf());
}

// The result pauses the run: no wave and no advert time; a revive clears the arena and
// the waves come back.
TEST_F(SurvivalTest, TheResultStopsWavesAndTheReviveClearsTheArena) {
  waves->MaxAndMinNumberOfObject = {3, 3};
  waves->SpawnWave();
  handlerOf(alive().front())->BodyOff();  // one dying when the run ends
  scene->player.bar->setHp(0);
  scene->frames(1);
  ASSERT_TRUE(scene->survivalPanel->activeSelf());
  const float advertClock = waves->interstitialGapInSurvival;
  scene->frames(500);
  EXPECT_EQ(alive().size(), 2u);
  EXPECT_EQ(waves->interstitialGapInSurvival, advertClock);

  const std::vector<GameObject*> before = alive();
  scene->manager->ReviveAddComplete();  // the rewarded advert was watched
  EXPECT_TRUE(alive().empty());
  scene->frames(10);
  for (GameObject* foe : before) EXPECT_TRUE(!world.isAlive(foe)) << "a fighter of the previous wave is left";
  scene->frames(110);
  EXPECT_EQ(alive().size(), 3u) << "waves resume after the interval";
}

// The measuring crowd: one foe a second past the wave limit up to the count, then no
// more; a weapon kills none of them and the person's bar stays full.
TEST_F(SurvivalTest, AHeldCrowdFillsOneASecondAndNobodyDies) {
  struct Reset {
    ~Reset() { SurvivalModeHandler::HeldCrowd = 0; }
  } reset;
  SurvivalModeHandler::HeldCrowd = 12;
  scene->frames(55);  // 1.1 s
  ASSERT_EQ(alive().size(), 1u);
  scene->frames(50 * 14);
  ASSERT_EQ(alive().size(), 12u) << "the crowd passes the wave limit of " << SurvivalModeHandler::kMaxAlive;
  scene->frames(200);
  EXPECT_EQ(alive().size(), 12u);

  GameObject* blade = world.createObject("blade");
  blade->addComponent<CollisionWeapon>();
  Collision touch;
  touch.gameObject = blade;
  for (GameObject* foe : alive()) {
    EXPECT_EQ(foe->getComponentInChildren<AiJoint>(true), nullptr);
    for (Component* c : foe->getComponentsInChildren<Component>(true)) c->onCollisionEnter(touch);
  }
  scene->player.bar->setHp(0.01f);
  scene->frames(5);
  EXPECT_EQ(scene->manager->EnemyKillCount(), 0);
  EXPECT_EQ(alive().size(), 12u);
  EXPECT_EQ(scene->player.bar->Hp, 1);
  EXPECT_FALSE(scene->survivalPanel->activeSelf());
}

}  // namespace
