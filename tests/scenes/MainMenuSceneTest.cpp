// The main menu as a player meets it: the first start's control choice, the rate-us
// flow, the rewarded-coins offer, the mode buttons and the online search, checked on
// screen and in the stored keys.
#include <functional>
#include <optional>

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/ui/Image.h"
#include "menus/CheckInternetConnection.h"
#include "scenes/MenuSceneFixture.h"
#include "scenes/OnlineOpponents.h"

namespace {

class MainMenuSceneTest : public MenuSceneFixture {};

TEST_F(MainMenuSceneTest, ControlChoiceIsAskedOnTheFirstStartOnlyAndStoresTheLayout) {
  openMenu();
  ASSERT_TRUE(shown("ControllPanel"));
  // The layout with the special-effect button is preselected and already stored.
  EXPECT_EQ(stored("UseBtn"), 0);
  EXPECT_TRUE(GameManager::UseEffectBtn);
  ASSERT_TRUE(press("ControlJoystickOnly"));
  EXPECT_EQ(stored("UseBtn"), 10);
  EXPECT_FALSE(GameManager::UseEffectBtn);
  ASSERT_TRUE(press("ControlOk"));
  EXPECT_FALSE(shown("ControllPanel"));

  openMenu();
  EXPECT_FALSE(shown("ControllPanel"));
  EXPECT_FALSE(GameManager::UseEffectBtn);
  EXPECT_EQ(stored("UseBtn"), 10);

  // Without the key the question comes back.
  PreferenceStore::global().deleteKey("UseBtn");
  openMenu();
  EXPECT_TRUE(shown("ControllPanel"));
}

TEST_F(MainMenuSceneTest, RateUsOpensByItselfOnTheThirdAndEighthStartAndNeverAfterARating) {
  std::vector<int> openedOn;
  for (int start = 1; start <= 9; ++start) {
    openMenu();
    if (shown("RateUsPanel")) {
      openedOn.push_back(start);
      // It covers the figures; closing it brings them back.
      EXPECT_FALSE(shown("MenuFigures"));
      ASSERT_TRUE(press("RateLater"));
    }
    EXPECT_TRUE(shown("MenuFigures"));
  }
  EXPECT_EQ(openedOn, (std::vector<int>{3, 8}));

  ASSERT_TRUE(press("RateUs"));
  ASSERT_TRUE(press("Star2"));
  ASSERT_TRUE(press("RateSubmit"));
  EXPECT_EQ(stored("UserHasReviewed"), 1);
  MainMenuController::_menuVisibilityCount = 0;
  for (int start = 1; start <= 5; ++start) {
    openMenu();
    EXPECT_FALSE(shown("RateUsPanel")) << "start " << start;
    EXPECT_FALSE(shown("RateUs"));
  }
}

TEST_F(MainMenuSceneTest, RatingStoresAndSendsTheStarsAndOnlyFourOrFiveOpenTheStorePage) {
  struct Case {
    int stars;
    bool opensStore;
  };
  for (Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.stars);
    PreferenceStore::global().deleteAll();
    events.clear();
    urls.clear();
    openPlainMenu();
    ASSERT_TRUE(press("RateUs"));
    // Submitting before choosing a star does nothing.
    ASSERT_TRUE(press("RateSubmit"));
    EXPECT_TRUE(shown("RateUsPanel"));
    EXPECT_EQ(stored("UserHasReviewed"), -1);

    ASSERT_TRUE(press("Star" + std::to_string(c.stars)));
    ASSERT_TRUE(press("RateSubmit"));
    EXPECT_EQ(stored("UserHasReviewed"), 1);
    EXPECT_TRUE(sawEvent("UserRateUs_" + std::to_string(c.stars) + "_Stars"));
    EXPECT_FALSE(shown("RateUsPanel"));
    EXPECT_FALSE(shown("RateUs"));
    if (c.opensStore) {
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_NE(urls[0].find(AppServices::instance().packageIdentifier()), std::string::npos) << urls[0];
    } else {
      EXPECT_TRUE(urls.empty());
    }
  }
}

TEST_F(MainMenuSceneTest, RewardedCoinsArePaidOnceAndOnlyForAWatchedAdvertThenFlyIn) {
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  openPlainMenu();
  ASSERT_TRUE(press("FreeCoins"));
  ASSERT_TRUE(shown("RewardedCoinsPanel"));
  EXPECT_FALSE(shown("PlayerOnPlatform"));
  EXPECT_NE(adBadgeOf("WatchAd"), "AdLoading") << "an advert is ready: the video mark shows";

  ASSERT_TRUE(press("WatchAd"));
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  EXPECT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::Rewarded);
  ads.seconds(ads.sdk->options().closeButtonAfter + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());  // closed early
  ads.seconds(2);
  EXPECT_EQ(MainMenuController::UserCoins(), 600);
  EXPECT_TRUE(shown("RewardedCoinsPanel"));

  ASSERT_TRUE(ads.untilReady());
  ads.seconds(3.1);  // the rewarded buttons look again after a pause
  ASSERT_TRUE(press("WatchAd"));
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  ads.seconds(ads.sdk->options().rewardedSeconds + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  for (int i = 0; i < 100 && MainMenuController::UserCoins() == 600; ++i) ads.frame();
  EXPECT_EQ(MainMenuController::UserCoins(), 800);
  EXPECT_EQ(stored("AddCoins"), 800);
  world.runFrame(0.02f);
  EXPECT_EQ(text("UserCoins"), "800");
  EXPECT_FALSE(shown("RewardedCoinsPanel"));
  EXPECT_TRUE(shown("PlayerOnPlatform"));
  EXPECT_TRUE(ads.recorded("ShownRewardedRewarded_Coins"));

  // The coins fly in 0.1 s later and are put away when they land.
  EXPECT_FALSE(shown("FlyingCoin"));
  run(0.12f);
  EXPECT_TRUE(shown("FlyingCoin"));
  run(1.0f);
  EXPECT_FALSE(shown("FlyingCoin"));
  ads.seconds(2);
  EXPECT_EQ(MainMenuController::UserCoins(), 800) << "a late or repeated report pays nothing more";
}

// With no advert to be had the buttons that would play one spin their video mark; they
// can still be pressed (the setting that would disable them is off).
TEST_F(MainMenuSceneTest, RewardedButtonsSpinWhileNoAdvertIsReady) {
  AdsRun ads(world, testNetwork(0.0));
  ads.seconds(5);
  openPlainMenu();
  ASSERT_TRUE(press("FreeCoins"));
  ads.seconds(3);
  EXPECT_EQ(adBadgeOf("WatchAd"), "AdLoading");
  ASSERT_TRUE(press("Close"));
  ASSERT_TRUE(press("OnePlayer"));
  ASSERT_TRUE(press("WeaponsTab"));
  ASSERT_TRUE(press("PlayerWeapon1"));  // a locked hammer: the advert offer shows
  ads.seconds(3);
  ASSERT_TRUE(shown("WatchAdItem"));
  EXPECT_EQ(adBadgeOf("WatchAdItem"), "AdLoading");
}

TEST_F(MainMenuSceneTest, AnAdvertThatEndsAfterTheMenuIsGoneStillPays) {
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  openPlainMenu();
  press("FreeCoins");
  press("WatchAd");
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  world.loadSceneNow(kFightScene);
  ads.seconds(ads.sdk->options().rewardedSeconds + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  ads.seconds(2);
  EXPECT_EQ(MainMenuController::UserCoins(), 800);
}

TEST_F(MainMenuSceneTest, EachModeButtonSetsItsFlagsSendsItsEventAndOpensTheSelection) {
  struct Case {
    const char* button;
    bool onePlayer, survival, online;
    const char* event;
    bool mapChooser;
    const char* playerTab;  // what the fight's bar will call the person on the left
  };
  for (Case c : {Case{"OnePlayer", true, false, false, "ModeSelected_SinglePlayer", true, "YOU"},
                 Case{"TwoPlayers", false, false, false, "ModeSelected_Multiplayer", true, "PLAYER 1"},
                 Case{"Survival", false, true, false, "ModeSelected_Survival", false, "YOU"},
                 Case{"Online", true, false, true, "ModeSelected_Online", true, "YOU"}}) {
    SCOPED_TRACE(c.button);
    events.clear();
    PreferenceStore::global().openInMemory();  // the last map chosen would be kept
    openPlainMenu();
    // A fresh install starts from the first items, the random map and no mode.
    EXPECT_FALSE(GameManager::OnePlayer || GameManager::Survival || GameManager::OnlineMode);
    EXPECT_TRUE(MapSelection::IsRandom);
    ASSERT_TRUE(press(c.button));
    EXPECT_EQ(GameManager::OnePlayer, c.onePlayer);
    EXPECT_EQ(GameManager::Survival, c.survival);
    EXPECT_EQ(GameManager::OnlineMode, c.online);
    EXPECT_EQ(events, (std::vector<std::string>{c.event}));
    run(0.05f);
    EXPECT_TRUE(shown("SelectionScreen"));
    EXPECT_TRUE(shown("Play"));
    EXPECT_FALSE(shown("MainPage"));
    EXPECT_EQ(world.find("BlueSide")->getComponentInChildren<Text>()->text, c.playerTab);
    // Choose a map, then back out: the main page returns.
    EXPECT_EQ(shown("MapSelection"), c.mapChooser);
    if (c.mapChooser) {
      press("MapRight");
      EXPECT_EQ(SelectionManager::SelectedMapIndex, 1);
      EXPECT_FALSE(MapSelection::IsRandom);
    }
    ASSERT_TRUE(press("Back"));
    run(0.05f);
    EXPECT_TRUE(shown("MainPage"));
    EXPECT_FALSE(shown("SelectionScreen"));
  }
}

TEST_F(MainMenuSceneTest, PlayStartsTheFightAtOnceAndTheMenuKeepsTheChoiceOnReturn) {
  openPlainMenu();
  press("TwoPlayers");
  run(0.05f);
  press("MapRight");
  press("MapRight");
  ASSERT_TRUE(press("Play"));
  EXPECT_EQ(world.sceneName(), kFightScene);
  EXPECT_FALSE(GameManager::OnePlayer);
  EXPECT_EQ(SelectionManager::SelectedMapIndex, 2);
  openMenu();
  EXPECT_EQ(SelectionManager::SelectedMapIndex, 2);
  EXPECT_FALSE(MapSelection::IsRandom);
  EXPECT_FALSE(GameManager::OnePlayer);
}

TEST_F(MainMenuSceneTest, OnlineWithoutNetworkShowsTheNoticeForOnePointFourSecondsAndChangesNothing) {
  AppServices::instance().setReachabilityOverride(false);
  openPlainMenu();
  ASSERT_TRUE(press("Online"));
  EXPECT_TRUE(shown("NoInternetPanel"));
  EXPECT_FALSE(GameManager::OnePlayer || GameManager::OnlineMode);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(shown("MainPage"));
  run(1.3f);
  EXPECT_TRUE(shown("NoInternetPanel"));
  run(0.14f);
  EXPECT_FALSE(shown("NoInternetPanel"));
}

TEST_F(MainMenuSceneTest, OnlineSearchLoadsTheFightFiveSecondsAfterPlayWhateverIsPressed) {
  openPlainMenu();
  press("Online");
  run(0.05f);
  ASSERT_TRUE(press("Play"));
  const double pressedAt = world.time().time;
  EXPECT_TRUE(shown("PlayerSearchingPanel"));
  run(2.0f);
  press("Play");  // a second press does not restart the search
  escape();
  run(static_cast<float>(pressedAt + 4.95 - world.time().time));
  EXPECT_EQ(world.sceneName(), kMenuScene);
  EXPECT_TRUE(shown("PlayerSearchingPanel"));
  run(0.1f);
  EXPECT_EQ(world.sceneName(), kFightScene);
  EXPECT_TRUE(GameManager::OnlineMode);
}

// The pretend opponent appears three seconds into the search with a picture, a name and
// a recorded weapon; the fight shows the same one, and freezes while the device is
// offline until a check finds the connection back.
TEST_F(MainMenuSceneTest, OnlineOpponentIsRevealedAtThreeSecondsShownInTheFightAndTheFightWaitsOffline) {
  const OnlineOpponents& opponents = onlineOpponents();
  ASSERT_EQ(opponents.names.size(), opponents.pictures.size());
  openPlainMenu();
  press("Online");
  run(0.05f);
  SelectionManager::SelectedEnemyWeapon = -1;  // so that the draw shows
  ASSERT_TRUE(press("Play"));
  const double pressedAt = world.time().time;
  EXPECT_TRUE(shown("showLoading"));
  run(static_cast<float>(pressedAt + 2.95 - world.time().time));
  EXPECT_FALSE(shown("enemyPlayer"));
  EXPECT_FALSE(shown("onlinePlayerImage"));
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, -1);
  run(0.1f);
  EXPECT_FALSE(shown("showLoading"));
  ASSERT_TRUE(shown("onlinePlayerImage"));
  const std::string name = text("currentPlayerName");
  const auto found = std::find(opponents.names.begin(), opponents.names.end(), name);
  ASSERT_NE(found, opponents.names.end()) << name;
  const SpriteRef picture = opponents.pictures[found - opponents.names.begin()];
  EXPECT_EQ(world.find("onlinePlayerImage")->getComponent<Image>()->sprite, picture);
  const int weapon = SelectionManager::SelectedEnemyWeapon;
  EXPECT_GE(weapon, 0);

  run(2.0f);
  ASSERT_EQ(world.sceneName(), kFightScene);
  EXPECT_EQ(SelectionManager::SelectedEnemyWeapon, weapon);
  ASSERT_TRUE(shown("onlinePlayerPanel"));
  EXPECT_EQ(text("currentPlayerName"), name);
  EXPECT_EQ(world.find("onlinePlayerImage")->getComponent<Image>()->sprite, picture);
  EXPECT_FALSE(shown("pauseBtn"));

  // Another pause while the connection is up is left alone.
  run(1.5f);
  world.time().timeScale = 0;
  run(3);
  EXPECT_EQ(world.time().timeScale, 0);
  world.time().timeScale = 1;

  const float recheck = world.findObjectsOfType<CheckInternetConnection>()[0]->recheckTime;
  AppServices::instance().setReachabilityOverride(false);
  run(recheck + 0.05f);
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(shown("NoInternetPanel"));
  const double frozenAt = world.time().time;
  world.time().timeScale = 1;  // say an advert closes meanwhile: still frozen at the next check
  run(recheck + 0.05f);
  EXPECT_EQ(world.time().timeScale, 0);
  run(5);
  EXPECT_LT(world.time().time - frozenAt, recheck + 0.1) << "the fight went on while offline";
  AppServices::instance().setReachabilityOverride(true);
  run(recheck + 0.05f);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(shown("NoInternetPanel"));
}

TEST_F(MainMenuSceneTest, EscapeClosesTheTopPanelAndNoOrderOfClosingLeavesTheFiguresHidden) {
  openPlainMenu();
  press("DailyReward");
  EXPECT_FALSE(shown("MenuFigures"));
  escape();
  EXPECT_FALSE(shown("DailyRewardPanel"));
  EXPECT_TRUE(shown("MenuFigures"));

  // Rate-us over the daily reward, closed in the other order.
  press("DailyReward");
  auto* menu = MainMenuController::Inst;
  ASSERT_NE(menu, nullptr);
  menu->OpenRateUsPanel(true);
  menu->OpenDailyRewardPanel(false);
  EXPECT_FALSE(shown("MenuFigures"));
  menu->OpenRateUsPanel(false);
  EXPECT_TRUE(shown("MenuFigures"));
}

// With nothing left to close, Escape asks before the game ends; a second Escape or STAY
// takes it back, and only QUIT ends the run.
TEST_F(MainMenuSceneTest, EscapeWithNothingOpenAsksBeforeQuitting) {
  openPlainMenu();
  escape();
  EXPECT_TRUE(shown("QuitPanel"));
  escape();
  EXPECT_FALSE(shown("QuitPanel"));
  escape();
  ASSERT_TRUE(press("QuitStay"));
  EXPECT_FALSE(shown("QuitPanel"));
  EXPECT_FALSE(world.quitRequested());
  escape();
  ASSERT_TRUE(press("QuitYes"));
  EXPECT_TRUE(world.quitRequested());
}

// The banner stays at the bottom, under the settings card (at the top it covered the title,
// the coin box and the card's close button), and stays
// away while the selection screen is open, even when its first load comes in then; the quit
// question shows the medium rectangle in the bottom-left corner until it is answered.
TEST_F(MainMenuSceneTest, TheSettingsAndQuitPanelsPlaceTheirAdverts) {
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  openPlainMenu();
  auto shownAt = [&](const std::string& unit) -> std::optional<AdPosition> {
    for (auto& b : ads.sdk->visibleBanners())
      if (b.unitId == unit) return b.position;
    return std::nullopt;
  };
  auto settle = [&] { ads.seconds(1); };  // loads answer after the network's latency
  settle();
  EXPECT_EQ(shownAt("test-Banner"), AdPosition::Bottom);
  EXPECT_FALSE(shownAt("test-MREC"));

  ASSERT_TRUE(press("Settings"));
  settle();
  EXPECT_EQ(shownAt("test-Banner"), AdPosition::Bottom);
  ASSERT_TRUE(press("Close"));
  settle();
  EXPECT_FALSE(shown("SettingsPanel"));
  EXPECT_EQ(shownAt("test-Banner"), AdPosition::Bottom);

  // The selection screen's bottom row (PLAY, the map chooser) would lie under the banner.
  ASSERT_TRUE(press("OnePlayer"));
  settle();
  EXPECT_FALSE(shownAt("test-Banner"));
  ASSERT_TRUE(press("Back"));
  settle();
  EXPECT_EQ(shownAt("test-Banner"), AdPosition::Bottom);

  escape();
  ASSERT_TRUE(shown("QuitPanel"));
  settle();
  EXPECT_EQ(shownAt("test-MREC"), AdPosition::BottomLeft);
  ASSERT_TRUE(press("QuitStay"));
  settle();
  EXPECT_FALSE(shownAt("test-MREC"));
  EXPECT_EQ(shownAt("test-Banner"), AdPosition::Bottom);
}

// The selection screen's back button is an interstitial's place; the gap still rules it.
TEST_F(MainMenuSceneTest, LeavingTheSelectionShowsAnInterstitialOnceTheGapIsOver) {
  Vesk_AdsManager::Setting.InterAdGap = 20;
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  openPlainMenu();
  ASSERT_TRUE(press("OnePlayer"));
  ASSERT_TRUE(press("Back"));
  EXPECT_FALSE(ads.sdk->fullScreenAd()) << "inside the gap";
  EXPECT_TRUE(shown("OnePlayer"));

  ads.seconds(20);
  ASSERT_TRUE(press("OnePlayer"));
  ASSERT_TRUE(press("Back"));
  auto shownAd = ads.sdk->fullScreenAd();
  ASSERT_TRUE(shownAd);
  EXPECT_EQ(shownAd->kind, DesktopAdSdk::Kind::Interstitial);
  EXPECT_TRUE(ads.recorded("ShownInterstitialSelection_Back"));
  EXPECT_TRUE(shown("OnePlayer")) << "the menu is back under the advert";
}

}  // namespace
