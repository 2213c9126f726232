#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "ads/AdsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "keys/ProgressKeys.h"

namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    resetAdsState();
    PreferenceStore::global().openInMemory();
  }
  void TearDown() override { resetAdsState(); }
};

// Frames until the network is up and a rewarded advert has loaded; false after ten seconds.
bool rewardedReady(AdsRun& ads) {
  // Returns a plain false where untilReady would record a test failure: with a fill rate below 1 a
  // run without an advert is a valid outcome.
  for (int i = 0; i < 500; ++i) {
    Vesk_ADmob* a = ads.manager->admob;
    if (a && a->isInitialized && a->RewardedLoaded()) return true;
    ads.frame();
  }
  return false;
}

// Seeded runs with the network's own orders of reward, close and failure reports, and a
// viewer who closes at a random moment: the callback comes once, on the main loop, true
// exactly when the reward was earned or the advert stayed up over 20 s, and never once the
// scene that asked is gone.
TEST_F(AdsManagerTest, RewardedCallbackComesOnceOnTheMainLoopWithTheTwentySecondRule) {
  SceneRegistry::add("AdsTestEmptyScene", [](World&) {});
  const std::thread::id mainThread = std::this_thread::get_id();
  constexpr int kRuns = 2000;
  int shown = 0, early = 0, late = 0, unrewardedButPaid = 0, left = 0;
  for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    resetAdsState();
    PreferenceStore::global().openInMemory();
    std::mt19937_64 random(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    DesktopAdSdkOptions network = testNetwork(0.8, seed);
    network.latencySeconds = uniform(0.05, 1.0);
    network.rewardedSeconds = uniform(5, 30);
    World world;
    AdsRun ads(world, network);
    rewardedReady(ads);  // a load may fail: then nothing is shown and nothing is called

    int calls = 0;
    bool value = false, offMainLoop = false;
    const bool leaveScene = random() % 5 == 0;
    Vesk_AdsManager::ShowRewardedAd(
        [&](bool earned) {
          ++calls;
          value = earned;
          offMainLoop |= std::this_thread::get_id() != mainThread;
        },
        "Stress");
    if (!ads.sdk->fullScreenAd()) {
      ads.seconds(3);
      EXPECT_EQ(calls, 0);
      continue;
    }
    ++shown;
    // Clear of the countdown's end and of the 20 s mark, where a frame decides.
    double closeAt;
    do closeAt = uniform(network.closeButtonAfter + 0.1, 35);
    while (std::abs(closeAt - network.rewardedSeconds) < 0.2 || std::abs(closeAt - 20) < 0.2);
    ads.seconds(closeAt);
    const int callsWhileTheSceneWasThere = calls;  // a reward reported before the close
    if (leaveScene) world.loadSceneNow("AdsTestEmptyScene");
    ASSERT_TRUE(ads.sdk->pressClose());
    ads.seconds(3);

    EXPECT_FALSE(offMainLoop);
    if (leaveScene) {
      ++left;
      EXPECT_EQ(calls, callsWhileTheSceneWasThere) << "nothing comes once the scene is gone";
      EXPECT_LE(calls, 1);
      continue;
    }
    const bool earned = closeAt > network.rewardedSeconds;
    // The network repeats some reports; the analytics hear of one reward per advert.
    EXPECT_EQ(ads.adEvents(Vesk_EventHandler::GAAdAction::RewardReceived, Vesk_EventHandler::GAAdType::RewardedVideo),
              earned ? 1 : 0);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(value, earned || closeAt > 20) << "closed at " << closeAt << " s, countdown " << network.rewardedSeconds;
    early += !earned && closeAt < 20;
    late += earned;
    unrewardedButPaid += !earned && closeAt > 20;
  }
  // The runs cover every outcome.
  EXPECT_GT(shown, kRuns / 2);
  EXPECT_GT(early, 50);
  EXPECT_GT(late, 50);
  EXPECT_GT(unrewardedButPaid, 20);
  EXPECT_GT(left, 50);
}

// With a gap of 10 s: start-up takes about 2 s, so the first request is refused and the one 8.5 s
// later passes. After the close the wait starts again: 1 s is too soon, 10.5 s is enough.
TEST_F(AdsManagerTest, InterstitialsWaitForTheGapFromStartAndFromEachClose) {
  Vesk_AdsManager::Setting.InterAdGap = 10;
  ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);  // a later launch
  World world;
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());  // about two seconds in
  ASSERT_TRUE(ads.manager->_canShowNextAppOpen);
  Vesk_AdsManager::PlayInterstitialAd("Early");
  EXPECT_FALSE(ads.sdk->fullScreenAd());
  EXPECT_TRUE(ads.manager->_canShowNextAppOpen) << "a refused interstitial does not block the next app-open advert";

  ads.seconds(8.5);
  Vesk_AdsManager::PlayInterstitialAd("AfterGap");
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  EXPECT_TRUE(ads.recorded("ShownInterstitialAfterGap"));
  EXPECT_FALSE(ads.manager->_canShowNextAppOpen);
  ads.seconds(ads.sdk->options().closeButtonAfter + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  ads.seconds(1);
  Vesk_AdsManager::PlayInterstitialAd("RightAfterClose");
  EXPECT_FALSE(ads.sdk->fullScreenAd());
  ads.seconds(9.5);
  Vesk_AdsManager::PlayInterstitialAd("NextGap");
  EXPECT_TRUE(ads.sdk->fullScreenAd());
}

// No interstitial or app-open advert before the first finished fight, nor in the first two
// minutes of the first run after install; past both, the settings' gap alone decides.
TEST_F(AdsManagerTest, TheQuietStartHoldsInterstitialsAndAppOpenUntilAFightAndTwoMinutes) {
  for (bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "first run after install" : "a later launch");
    resetAdsState();
    PreferenceStore::global().openInMemory();
    Vesk_AdsManager::Setting.InterAdGap = 0;
    if (!firstRun) ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);
    World world;
    AdsRun ads(world, testNetwork(), /*freshInstall=*/true);
    ASSERT_TRUE(ads.untilReady());
    ads.seconds(30, 0.1f);
    Vesk_AdsManager::PlayInterstitialAd("BeforeAnyFight");
    ads.manager->ShowAppOpen();
    ads.manager->ShowAppOpen();
    ads.seconds(0.5);
    EXPECT_FALSE(ads.sdk->fullScreenAd()) << "before the first finished fight";

    ProgressKeys::FirstFightFinished.set(1);
    Vesk_AdsManager::PlayInterstitialAd("AfterTheFirstFight");
    EXPECT_EQ(ads.sdk->fullScreenAd().has_value(), !firstRun);
    if (firstRun) {
      ads.manager->ShowAppOpen();
      ads.manager->ShowAppOpen();
      ads.seconds(0.5);
      EXPECT_FALSE(ads.sdk->fullScreenAd()) << "within the first two minutes";
      ads.seconds(Vesk_AdsManager::kFirstRunQuietSeconds - 30, 0.1f);
      Vesk_AdsManager::PlayInterstitialAd("AfterTwoMinutes");
      EXPECT_TRUE(ads.sdk->fullScreenAd());
    }
    ASSERT_TRUE(ads.sdk->fullScreenAd());
    EXPECT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::Interstitial);
  }
}

// Both passes wait 7 s against an idle time of 5 s. In the first a pointer goes down and is not
// lifted, which has to hold the advert back; the second, left alone, has to show one.
TEST_F(AdsManagerTest, IdleInterstitialComesAfterTheIdleTimeWithoutATouch) {
  for (bool touching : {true, false}) {
    SCOPED_TRACE(touching);
    resetAdsState();
    Vesk_AdsManager::Setting.PlayIdleInterstital = true;
    Vesk_AdsManager::Setting.IdleAdTime = 5;
    World world;
    AdsRun ads(world);
    ASSERT_TRUE(ads.untilReady());
    if (touching) world.input().pushPointer({PointerEvent::Type::Down, 1, {100, 100}});
    ads.seconds(7);
    EXPECT_EQ(ads.sdk->fullScreenAd().has_value(), !touching);
    EXPECT_EQ(ads.recorded("ShownInterstitialIdleScreenAd"), !touching);
  }
}

// Of the 4 s timer, about 2.5 s are left at the first look, so the overlay is hidden; about 1.5 s
// at the second, shown as a whole 1; by 4.5 s the interstitial has played and the overlay is gone.
TEST_F(AdsManagerTest, AutoplayCountdownShowsItsOverlayForTheLastTwoSecondsThenPlays) {
  Vesk_AdsManager::Setting.AutoAdTimer = 4;
  World world;
  AdsRun ads(world);
  ads.manager->Canvas = world.createObject("AdsCountdown");
  ads.manager->AdsTimer = ads.manager->Canvas->addComponent<Text>();
  ASSERT_TRUE(ads.untilReady());
  EXPECT_FALSE(Vesk_AdsManager::Setting.AutoplayInterstitial) << "cleared at start-up";
  EXPECT_FALSE(ads.manager->Canvas->activeSelf());

  // Set here and not before the AdsRun because start-up clears it; the reset then starts the 4 s
  // from this moment.
  Vesk_AdsManager::Setting.AutoplayInterstitial = true;
  ads.manager->ResetAdTimer();
  ads.seconds(1.5);
  EXPECT_FALSE(ads.manager->Canvas->activeSelf());
  ads.seconds(1.0);
  EXPECT_TRUE(ads.manager->Canvas->activeSelf());
  EXPECT_EQ(ads.manager->AdsTimer->text, "Showing Ads In1");
  ads.seconds(2.0);
  EXPECT_TRUE(ads.recorded("ShownInterstitialAutoPlay"));
  EXPECT_FALSE(ads.manager->Canvas->activeSelf());
}

TEST_F(AdsManagerTest, AppOpenIsDisarmedOnTheFirstLaunchAndShownOnLoadOnLaterOnes) {
  for (int launch : {1, 2}) {
    SCOPED_TRACE(launch);
    resetAdsState();
    Vesk_AdsManager::Setting.ShowAppOpenOnStart = true;
    World world;
    AdsRun ads(world, testNetwork(), /*freshInstall=*/launch == 1);
    ads.seconds(3);
    auto full = ads.sdk->fullScreenAd();
    EXPECT_EQ(full.has_value(), launch == 2);
    if (launch == 1) {
      // The quiet start over, the first chance re-arms it: the next return to the
      // foreground shows one.
      ProgressKeys::FirstFightFinished.set(1);
      ads.seconds(Vesk_AdsManager::kFirstRunQuietSeconds, 0.1f);
      ads.sdk->notifyAppState(AppState::Background);
      ads.sdk->notifyAppState(AppState::Foreground);
      ads.seconds(0.5);
      EXPECT_FALSE(ads.sdk->fullScreenAd());
      ads.sdk->notifyAppState(AppState::Background);
      ads.sdk->notifyAppState(AppState::Foreground);
      ads.seconds(0.5);
      full = ads.sdk->fullScreenAd();
      ASSERT_TRUE(full);
    }
    EXPECT_EQ(full->kind, DesktopAdSdk::Kind::AppOpen);
    EXPECT_TRUE(ads.manager->showingAppOpen);
    // Never a second one over it.
    ads.manager->ShowAppOpen();
    ads.seconds(0.5);
    EXPECT_EQ(ads.sdk->fullScreenAd()->ad, full->ad);
    ads.seconds(ads.sdk->options().closeButtonAfter);
    ASSERT_TRUE(ads.sdk->pressClose());
    ads.seconds(0.5);
    EXPECT_FALSE(ads.manager->showingAppOpen);
  }
}

TEST_F(AdsManagerTest, AnAppOpenThatFailsToPresentDoesNotBlockTheNextOne) {
  Vesk_AdsManager::Setting.InterAdGap = 0;
  ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);  // a later launch
  World world;
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  ads.seconds(3);
  Vesk_AdsManager::PlayInterstitialAd("Cover");
  ASSERT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::Interstitial);
  // Back in the foreground over the interstitial (the first return only re-arms): the
  // app-open advert cannot be presented.
  for (int i = 0; i < 2; ++i) {
    ads.sdk->notifyAppState(AppState::Background);
    ads.sdk->notifyAppState(AppState::Foreground);
    ads.seconds(0.5);
  }
  EXPECT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::Interstitial);
  EXPECT_FALSE(ads.manager->showingAppOpen);

  ads.seconds(ads.sdk->options().closeButtonAfter);
  ASSERT_TRUE(ads.sdk->pressClose());
  ads.seconds(3);
  for (int i = 0; i < 2 && !ads.sdk->fullScreenAd(); ++i) {
    ads.sdk->notifyAppState(AppState::Background);
    ads.sdk->notifyAppState(AppState::Foreground);
    ads.seconds(0.5);
  }
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  EXPECT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::AppOpen);
}

// The close of a rewarded advert is reported before its reward; in between the player
// presses another rewarded button with no advert ready. The late reward pays the advert's
// own callback, and the second button, whose advert was never shown, gets nothing.
TEST_F(AdsManagerTest, ALateRewardReportPaysTheAdvertItBelongsTo) {
  World world;
  AdsRun ads(world);
  ASSERT_TRUE(rewardedReady(ads));
  int firstCalls = 0, secondCalls = 0;
  bool firstEarned = false;
  Vesk_AdsManager::ShowRewardedAd([&](bool earned) { ++firstCalls, firstEarned = earned; }, "First");
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  ads.manager->OnRewardedAdDismissed(false);  // the close report
  ASSERT_FALSE(Vesk_AdsManager::RewardedAdAvailable());
  Vesk_AdsManager::ShowRewardedAd([&](bool) { ++secondCalls; }, "Second");
  ads.manager->OnRewardedAdDismissed(true);  // the reward report, late
  ads.seconds(2);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_TRUE(firstEarned);
  EXPECT_EQ(secondCalls, 0);
}

// Asked for while offline, a rewarded advert shows nothing and leaves no callback behind
// for a later report to call.
TEST_F(AdsManagerTest, ARewardedAdvertAskedForOfflineShowsNothingAndKeepsNoCallback) {
  World world;
  AdsRun ads(world);
  ASSERT_TRUE(rewardedReady(ads));
  AppServices::instance().setReachabilityOverride(false);
  int calls = 0;
  Vesk_AdsManager::ShowRewardedAd([&](bool) { ++calls; }, "Offline");
  EXPECT_FALSE(ads.sdk->fullScreenAd());
  EXPECT_FALSE(ads.manager->RewardCompleted);
  AppServices::instance().setReachabilityOverride(true);
  ads.manager->OnRewardedAdDismissed(true);
  ads.seconds(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, AdsRemovedStopsEveryFormatButRewarded) {
  // Set before the manager exists, so it is in force before a request can go out; the absent
  // events for unit 0 show that these formats were not even asked for.
  ProgressKeys::AdsRemoved.set(1);
  World world;
  AdsRun ads(world);
  ads.seconds(8);  // past the banner's show
  Vesk_ADmob* a = ads.manager->admob;
  ASSERT_TRUE(a && a->isInitialized);
  EXPECT_TRUE(Vesk_AdsManager::AdsRemoved);
  EXPECT_FALSE(ads.recorded("RequestingBannerFlouringId0"));
  EXPECT_FALSE(ads.recorded("RequestingInterstitialFlouringId0"));
  EXPECT_FALSE(ads.recorded("RequestingAppOpenFlouringId0"));
  Vesk_AdsManager::ShowBanner();
  Vesk_AdsManager::ShowMREC();
  Vesk_AdsManager::PlayInterstitialAd("Removed");
  // Asked twice, because a first chance can merely re-arm the app-open advert, as on a first
  // launch, and let the next one through.
  ads.manager->ShowAppOpen();
  ads.manager->ShowAppOpen();
  ads.seconds(2);
  EXPECT_TRUE(ads.sdk->visibleBanners().empty());
  EXPECT_FALSE(ads.sdk->fullScreenAd());

  bool paid = false;
  Vesk_AdsManager::ShowRewardedAd([&](bool earned) { paid = earned; }, "Removed");
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  ads.seconds(ads.sdk->options().rewardedSeconds + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  ads.seconds(2);
  EXPECT_TRUE(paid);
}

// Each failed load asks the next unit id; the last failure ends the walk until the next demand.
TEST_F(AdsManagerTest, TheWaterfallStepsThroughEveryUnitIdThenStops) {
  Vesk_AdsManager::Setting.TestAds = false;
  Vesk_AdsManager::Setting.interstitialIds = {"inter-a", "inter-b", "inter-c"};
  Vesk_AdsManager::Setting.rewardedIds = {"rewarded-a", "rewarded-b"};
  Vesk_AdsManager::Setting.showDebugOnToast = true;
  World world;
  // A fill rate of 0 makes every load fail, which drives each walk to its last id.
  AdsRun ads(world, testNetwork(0.0));
  ads.seconds(6);
  Vesk_ADmob* a = ads.manager->admob;
  ASSERT_TRUE(a && a->isInitialized);
  for (const char* e : {"RequestingInterstitialFlouringId0", "RequestingInterstitialFlouringId1",
                        "RequestingInterstitialFlouringId2", "RequestingRewardedFlouringId0",
                        "RequestingRewardedFlouringId1"})
    EXPECT_TRUE(ads.recorded(e)) << e;
  EXPECT_FALSE(ads.recorded("RequestingInterstitialFlouringId3"));
  EXPECT_FALSE(ads.recorded("RequestingRewardedFlouringId2"));
  // The last request went to the third id, while the index is already back at 0 for the next walk.
  EXPECT_EQ(a->interImp.adUnit, "inter-c");
  EXPECT_EQ(a->interIndex, 0);
  EXPECT_EQ(a->rewardIndex, 0);
  // The walk is over: no advert, the toast, and a new walk from the first id.
  ads.events.clear();
  Vesk_AdsManager::ShowRewardedAd([](bool) { ADD_FAILURE() << "no advert, no callback"; }, "None");
  EXPECT_EQ(AppServices::instance().currentToast().value_or(""), "Sorry, No Ad is available right now");
  EXPECT_TRUE(ads.recorded("RequestingRewardedFlouringId0"));
  // Time for the new walk to fail as well; a callback coming late would fail the test here.
  ads.seconds(2);
}

}  // namespace
