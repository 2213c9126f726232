// The program's advert services around the fight, headless: the stand-in network in simulated
// time, its viewer closing each full-screen advert once it can, the real ads manager and the
// real fight scene. While an advert covers the game, the fight waits.
#include "app/AdsRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/AdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/platform/PreferenceStore.h"
#include "match/GameManager.h"
#include "match/StartCounting.h"
#include "match/SurvivalModeHandler.h"
#include "match/barre.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/AdsPrefab.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdsRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    registerScenes();
    Random::seed(3);
  }
  void TearDown() override { reset(); }
  static void reset() {
    resetAdsState();
    PreferenceStore::global().openInMemory();
    GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = false;
    MapSelection::IsRandom = true;
  }
};

// One run of the program's loop: the ad services before each frame, then the frame.
struct Program {
  explicit Program(double closeAfter) : ads(options(closeAfter), "", true) {
    // A player past the quiet start: a later launch, a fight finished.
    ProgressKeys::FirstFightFinished.set(1);
    ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);
    ads.attach(world);
    addAdsManager(world);
  }
  static AppOptions options(double closeAfter) {
    AppOptions o;
    o.headless = true;
    o.adFill = 1;
    o.adCloseAfter = closeAfter;
    return o;
  }
  void frame() {
    ads.beforeFrame(world);
    world.runFrame(kFrame);
  }
  bool covered() { return ads.sdk().fullScreenAd().has_value(); }
  // Frames until the condition holds (false after `limit` simulated seconds).
  template <class Condition>
  bool until(Condition done, double limit) {
    for (double t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  void seconds(double s) {
    for (double t = 0; t < s; t += kFrame) frame();
  }
  // The fight's state that must not move while an advert covers it.
  struct Fight {
    double gameTime;
    long steps;
    float firstHp, secondHp;
    size_t foes;
  };
  Fight fight() const {
    GameManager* m = GameManager::instance;
    auto waves = world.findObjectsOfType<SurvivalModeHandler>();
    return {world.time().time, world.time().physicsStepCount, m->PlayerHeathBar->Hp,
            m->EnemyhealthBar ? m->EnemyhealthBar->Hp : 1.0f, waves.empty() ? 0 : waves[0]->ActivePlayer.size()};
  }
  // Frames while the advert is up (the frame it came up in has run); checks that the fight
  // did not move meanwhile. The revive's reward may come while its advert is still up and
  // mend the person's bar and clear the foes: then only the clock and the steps are checked.
  // Returns the advert's seconds on screen.
  double heldThrough(const char* what, bool revive = false) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(covered());
    const Fight before = fight();
    const double shownAt = world.time().realtime;
    // The state after the last frame the advert covered (it goes at the start of a frame).
    Fight after = before;
    for (double t = 0; t < 60; t += kFrame) {
      ads.beforeFrame(world);
      const bool stillUp = covered();
      world.runFrame(kFrame);
      if (!stillUp) break;
      after = fight();
    }
    EXPECT_EQ(after.gameTime, before.gameTime);
    EXPECT_EQ(after.steps, before.steps);
    if (!revive) {
      EXPECT_EQ(after.firstHp, before.firstHp);
      EXPECT_EQ(after.secondHp, before.secondHp);
      EXPECT_EQ(after.foes, before.foes);
    }
    return world.time().realtime - kFrame - shownAt;
  }
  // Menus long enough for the gap between interstitials to be over, then the fight.
  void play(bool survival) {
    ASSERT_TRUE(until([] { return Vesk_AdsManager::Instance && Vesk_AdsManager::Instance->adsGapOver &&
                                  Vesk_AdsManager::Instance->admob->HasInterstitial(false); },
                      60));
    GameManager::OnePlayer = !survival;
    GameManager::Survival = survival;
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = 1;
    world.loadSceneNow("GamePlayNew");
  }

  AdsRuntime ads;
  World world;
};

// The interstitial on PLAY, however long it stays up: the countdown begins, with both
// fighters whole, only once it is gone.
TEST_F(AdsRuntimeTest, TheInterstitialOnPlayHoldsTheCountdownAndTheComputerUntilItCloses) {
  for (double closeAfter : {3.0, 10.0, 25.0}) {
    SCOPED_TRACE("close button after " + std::to_string(closeAfter) + " s");
    Program program(closeAfter);
    program.play(false);
    auto* counting = program.world.findObjectsOfType<StartCounting>()[0];
    ASSERT_TRUE(program.covered()) << "no interstitial on PLAY";
    EXPECT_EQ(program.ads.sdk().fullScreenAd()->kind, DesktopAdSdk::Kind::Interstitial);
    const double startedAt = program.world.time().time;
    EXPECT_NEAR(program.heldThrough("Play_GamePlay"), closeAfter + 0.1, 0.05);
    EXPECT_EQ(program.fight().firstHp, 1.0f);
    EXPECT_EQ(program.fight().secondHp, 1.0f);
    EXPECT_LT(program.world.time().time - startedAt, 2 * kFrame);
    EXPECT_TRUE(counting->three->activeSelf()) << "the countdown ran behind the advert";
    program.seconds(1.1);
    EXPECT_FALSE(counting->three->activeSelf());
    EXPECT_TRUE(counting->two->activeSelf());
  }
}

// Survival: the interstitial on PLAY, survival's own timed one and the revive's rewarded
// advert each hold the run, and the revived run goes on once the last is gone.
TEST_F(AdsRuntimeTest, SurvivalsAdvertsHoldTheRun) {
  Program program(8.0);
  Vesk_AdsManager::Setting.InterAdGap = 0;  // as read from the settings file: 30
  program.play(true);
  ASSERT_TRUE(program.covered());
  program.heldThrough("Play_GamePlay");

  auto* waves = program.world.findObjectsOfType<SurvivalModeHandler>()[0];
  // Checked once the first foes have come.
  waves->interstitialGapTime = 6;
  ASSERT_TRUE(program.until([&] { return program.covered(); }, 12)) << "no timed advert";
  EXPECT_GT(waves->ActivePlayer.size(), 0u);
  EXPECT_NEAR(program.heldThrough("Survival Mode Auto Ad"), 8.1, 0.05);
  waves->interstitialGapTime = 1e6f;

  GameManager* manager = GameManager::instance;
  manager->PlayerHeathBar->setHp(0);
  ASSERT_TRUE(program.until([&] { return manager->SurvivalCompletePanel->activeSelf(); }, 2));
  program.seconds(0.5);
  ASSERT_TRUE(Vesk_AdsManager::RewardedAdAvailable());
  manager->Revive();
  ASSERT_TRUE(program.covered());
  EXPECT_EQ(program.ads.sdk().fullScreenAd()->kind, DesktopAdSdk::Kind::Rewarded);
  // The reward may be reported while the advert is still up: the revive waits for it to go.
  EXPECT_NEAR(program.heldThrough("Revive_SurvivalMode", true), 12.1, 0.05);
  const long steps = program.world.time().physicsStepCount;
  program.seconds(2);  // past a reward reported late
  EXPECT_FALSE(manager->SurvivalCompletePanel->activeSelf());
  EXPECT_FALSE(manager->PlayerHeathBar->STOP) << "not revived";
  EXPECT_GT(program.world.time().physicsStepCount, steps) << "the revived run goes on";
}

}  // namespace
