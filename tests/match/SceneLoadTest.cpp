/*
 * Checks what the fight scene's controls do on their first frame, when focus is lost, and when a
 * scene is restarted or left. A ControlStrip builds the few interface objects SceneLoad needs; the
 * first frame then unpauses the game, shows an interstitial if one is ready and lays out the
 * buttons for the mode. Pausing works through the world's timeScale, which the restart delay
 * obeys. Focus listeners, mode flags and advert state belong to the process, so they are reset or
 * counted around the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "match/FlowTestSupport.h"
#include "match/GameManager.h"
#include "match/SceneLoad.h"

namespace {

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    GameManager::OnePlayer = GameManager::OnlineMode = false;
    resetAdsState();
  }
};

// The members are initialised in the order they are declared: the canvas needs the world and the
// images need the canvas, so reordering them would read unset pointers.
struct ControlStrip {
  World& world;
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  GameObject* pause = Ui::createImage(canvas, "PauseBtn", Ui::Anchors::topRight(), {-20, -20}, {80, 80})->gameObject();
  GameObject* panel = Ui::createImage(canvas, "OnlinePlayerPanel", Ui::Anchors::topCenter(), {0, -40}, {400, 80})->gameObject();
  RectTransform* home = Ui::createImage(canvas, "HomeBtn", Ui::Anchors::topRight(), {0, 0}, {80, 80})->rectTransform();
  RectTransform* coins = Ui::createImage(canvas, "CoinsHolder", Ui::Anchors::topRight(), {0, 0}, {200, 60})->rectTransform();
  SceneLoad* controls = nullptr;
  explicit ControlStrip(World& w) : world(w) {
    panel->setActive(false);
    // The fields are filled in before any frame is run, because the first frame already uses them
    // for the layout.
    controls = world.createObject("SceneLoad")->addComponent<SceneLoad>();
    controls->pauseBtn = pause;
    controls->onlinePlayerPanel = panel;
    controls->homeBtn = home;
    controls->coinsHolder = coins;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
};

// Losing focus pauses through a listener the platform holds; a world torn down whole
// (never disabled first) must take it back, or the next focus change reaches freed memory.
TEST_F(SceneLoadTest, AWorldGoneLeavesNoFocusListenerBehind) {
  // Counted relative to this value, as the services object is shared by the whole process and may
  // already hold listeners.
  const std::size_t before = AppServices::instance().focusListenerCount();
  for (int round = 0; round < 3; ++round) {
    auto world = std::make_unique<World>();
    ControlStrip strip(*world);
    strip.frames(2);
    EXPECT_EQ(AppServices::instance().focusListenerCount(), before + 1);
    // The strip outlives the world here, which is fine only because it has no destructor that
    // touches its pointers.
    world.reset();
    EXPECT_EQ(AppServices::instance().focusListenerCount(), before);
    // With the world gone, a listener left behind would be called now.
    AppServices::instance().notifyFocus(false);
    AppServices::instance().notifyFocus(true);
  }
  World world;
  ControlStrip strip(world);
  GameObject* pausePanel = Ui::createImage(strip.canvas, "PausePanel", Ui::Anchors::center(), {0, 0}, {400, 300})->gameObject();
  pausePanel->setActive(false);
  strip.controls->pausePanel = pausePanel;
  strip.frames(2);
  AppServices::instance().notifyFocus(false);
  strip.frames(1);
  EXPECT_EQ(world.time().timeScale, 0) << "the live world's pause still answers";
  AppServices::instance().notifyFocus(true);
}

// Focus lost while the interstitial covers the fight: the pause it makes is still there
// once the advert is closed.
TEST_F(SceneLoadTest, APauseMadeUnderTheInterstitialOutlastsIt) {
  GameManager::OnePlayer = true;
  World world;
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  ControlStrip strip(world);
  GameObject* pausePanel = Ui::createImage(strip.canvas, "PausePanel", Ui::Anchors::center(), {0, 0}, {400, 300})->gameObject();
  pausePanel->setActive(false);
  strip.controls->pausePanel = pausePanel;
  // The strip's first frame, which opens the interstitial; focus must be lost only after that for
  // the pause to happen underneath it.
  ads.frame();
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  AppServices::instance().notifyFocus(false);
  ads.frame();
  AppServices::instance().notifyFocus(true);
  ASSERT_TRUE(pausePanel->activeSelf());
  // The close button appears only after a delay. Closing the advert must not set timeScale back to
  // 1 while the pause panel is open.
  ads.seconds(ads.sdk->options().closeButtonAfter + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  ads.seconds(1);
  EXPECT_FALSE(ads.sdk->fullScreenAd());
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0) << "the fight runs under the pause panel";
}

TEST_F(SceneLoadTest, EveryFightStartsUnpausedWithAnInterstitialAndTheModesLayout) {
  struct Case {
    bool online;
    bool pauseShown;
    Vector2 home;
    Vector2 coins;
    float homeScale;
  };
  for (const Case& c : {Case{false, true, {-20.2002f, -17.9f}, {-56.6f, -23.5f}, 1},
                        Case{true, false, {20, -110}, {-443, -23.5f}, 0.75f}}) {
    SCOPED_TRACE(c.online);
    GameManager::OnePlayer = true;
    GameManager::OnlineMode = c.online;
    resetAdsState();
    World world;
    AdsRun ads(world);
    // The advert must be ready before the strip exists, since its first frame is the moment the
    // interstitial is shown.
    ASSERT_TRUE(ads.untilReady());
    world.time().timeScale = 0;  // the last scene was left paused
    ControlStrip strip(world);
    strip.frames(1);

    EXPECT_EQ(world.time().timeScale, 1);
    ASSERT_TRUE(ads.sdk->fullScreenAd());
    EXPECT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::Interstitial);
    EXPECT_TRUE(ads.recorded("ShownInterstitialPlay_GamePlay"));
    EXPECT_EQ(strip.pause->activeSelf(), c.pauseShown);
    EXPECT_EQ(strip.panel->activeSelf(), c.online);
    EXPECT_EQ(strip.home->anchoredPosition, c.home);
    EXPECT_EQ(strip.coins->anchoredPosition, c.coins);
    EXPECT_EQ(strip.home->transform()->localScale().x, c.homeScale);
  }
}

// The online home button must be in view and at the far left on every screen shape.
TEST_F(SceneLoadTest, TheOnlineHomeButtonStaysOnScreenAtTheFarLeft) {
  GameManager::OnePlayer = GameManager::OnlineMode = true;
  // Two wide shapes, a narrow 4:3 one, and the first shape again at twice the size, which checks
  // the canvas scaling.
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{1600, 720}, Vector2{960, 720}, Vector2{2560, 1440}}) {
    SCOPED_TRACE(screen.x);
    World world;
    world.input().setScreenSize(screen);
    ControlStrip strip(world);
    strip.frames(1);
    const UiRect home = strip.home->screenRect();
    EXPECT_GE(home.x, 0);
    EXPECT_GE(home.y, 0);
    EXPECT_LE(home.x + home.width, screen.x);
    EXPECT_LE(home.y + home.height, screen.y);
    // The button was built with a top-right anchor, from which the online offset of +20 would push
    // it off the screen, so this also proves that the anchor was moved to the left.
    EXPECT_LT(home.x, screen.x * 0.05f) << "at the far left";
    EXPECT_NEAR(home.width, 80 * 0.75f * strip.canvas->scaleFactor(), 0.5f);
  }
}

TEST_F(SceneLoadTest, ARestartAskedForBeforeAPauseWaitsForTheGameToRunAgain) {
  // The registered builder points back at the stub, so the stub must live as long as anything can
  // load this scene.
  SceneStub fight("GamePlayNew");
  World world;
  ControlStrip strip(world);
  strip.frames(1);
  strip.controls->Stop();
  // 2 s of the restart's delay pass before the pause. The 500 paused frames add nothing, and after
  // resuming, 99 frames bring the total to 3.98 s and two more to 4.02 s, so the load falls around
  // 4 s of game time.
  strip.frames(100);
  strip.controls->StopGameplay();
  EXPECT_EQ(world.time().timeScale, 0);
  strip.frames(500);
  EXPECT_EQ(fight.loads, 0);

  world.time().timeScale = 1;
  strip.frames(99);  // 3.98 s of game time since the restart was asked for
  EXPECT_EQ(fight.loads, 0);
  strip.frames(2);
  EXPECT_EQ(fight.loads, 1);
  EXPECT_EQ(world.sceneName(), "GamePlayNew");
}

TEST_F(SceneLoadTest, LeavingFromThePausePanelUnpausesAndLoadsAtTheEndOfTheFrame) {
  SceneStub menu("flow-test-menu");
  World world;
  ControlStrip strip(world);
  strip.frames(1);
  strip.controls->StopGameplay();
  // Time is running again as soon as the call returns, but the scene change is only queued: the
  // load count stays 0 until a frame has finished.
  strip.controls->LoadScene("flow-test-menu");
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(menu.loads, 0);
  strip.frames(1);
  EXPECT_EQ(menu.loads, 1);
}

}  // namespace
