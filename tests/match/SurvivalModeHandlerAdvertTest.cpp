// Survival's own advert: at each check, with the ads manager's gap over and an interstitial
// loaded, the advert is announced for 3.2 s with the stick hidden, then shown through the
// real manager and the desktop ad network.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsTestSupport.h"
#include "engine/platform/PreferenceStore.h"
#include "match/MatchTestSupport.h"
#include "match/SurvivalModeHandler.h"

namespace {

TEST(SurvivalAdvert, AnnouncedThenShownOnlyOnceTheGapIsOverAndAgainAfterTheNextGap) {
  resetProcessState();
  Vesk_AdsManager::Setting.InterAdGap = 10;
  World world;
  AdsRun ads(world);
  GameObject* arena = world.createObject("Survival Map");
  auto* waves = arena->addComponent<SurvivalModeHandler>();
  waves->interstitialGapTime = 4;
  waves->joyStick = world.createObject("joyStick");
  waves->adCountdownPanel = world.createObject("adCountdownPanel");
  waves->adCountdownPanel->setActive(false);
  ASSERT_TRUE(ads.untilReady());
  EXPECT_EQ(Vesk_AdsManager::Setting.AutoAdTimer, 30);

  // Frames until the announcement, checking on the way that it never comes early.
  auto untilAnnounced = [&](double limit) {
    for (double t = 0; t < limit; t += 0.02) {
      const bool gapWasOver = ads.manager->adsGapOver;
      ads.frame();
      if (waves->adCountdownPanel->activeSelf()) {
        EXPECT_TRUE(gapWasOver) << "announced before the gap was over";
        return true;
      }
      EXPECT_TRUE(waves->joyStick->activeSelf());
      EXPECT_FALSE(ads.sdk->fullScreenAd());
    }
    return false;
  };
  auto announcedThenShown = [&] {
    EXPECT_FALSE(waves->joyStick->activeSelf());
    const double announced = world.time().realtime;
    while (waves->adCountdownPanel->activeSelf() && world.time().realtime - announced < 5) {
      EXPECT_FALSE(ads.sdk->fullScreenAd()) << "shown during the announcement";
      ads.frame();
    }
    EXPECT_NEAR(world.time().realtime - announced, SurvivalModeHandler::kAdAnnounceSeconds, 0.05);
    EXPECT_TRUE(waves->joyStick->activeSelf());
    auto shown = ads.sdk->fullScreenAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, DesktopAdSdk::Kind::Interstitial);
  };

  // Checks at 4 s and 8 s fall inside the first 10 s gap; the one at 12 s announces.
  ASSERT_TRUE(untilAnnounced(14));
  EXPECT_GE(world.time().realtime, 10);
  announcedThenShown();
  EXPECT_TRUE(ads.recorded("ShownInterstitialSurvival_Mode_Auto_Ad"));

  // The next check comes while the advert is up: it stays up until closed.
  ads.seconds(std::max<double>(ads.sdk->options().closeButtonAfter, waves->interstitialGapTime) + 0.1);
  ASSERT_TRUE(ads.sdk->fullScreenAd()) << "the advert went while it was on screen";
  ASSERT_TRUE(ads.sdk->pressClose());
  const double closed = world.time().realtime;
  // The close starts a new gap: the next checks wait it out.
  ASSERT_TRUE(untilAnnounced(16));
  EXPECT_GE(world.time().realtime - closed, 10);
  announcedThenShown();
}

}  // namespace
