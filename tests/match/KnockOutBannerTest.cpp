/*
 * Checks where the knock-out letters open so that they hide neither the winner nor the coin
 * counter. The first test feeds plain rectangles to chooseSpot; the scene tests place a winner by
 * its head and feet, switch the banner on, and compare the drawn letters with the winner's
 * rectangle on screen. The spot is picked when the banner is activated, so the subject and the
 * pose must be set before that.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "match/KnockOutBanner.h"

namespace {

UiRect box(float x, float y, float w, float h) { return {x, y, w, h}; }

TEST(KnockOutBannerTest, TakesTheFirstSpotThatCoversLeastOfTheSubjectAndNoneOfTheCoins) {
  const std::vector<UiRect> spots = {box(400, 400, 400, 150), box(400, 150, 400, 150), box(800, 400, 400, 150)};
  struct Case {
    const char* what;
    UiRect subject;
    std::vector<UiRect> keepClear;
    int expected;
  };
  // Spots are tried in order, so ties go to the earlier one. In the fifth row the subject covers
  // 100 x 150 of the first and third spots but only 100 x 20 of the second, which wins. In the
  // sixth the coins rule out the first spot and the subject overlaps the second, leaving the
  // third.
  const Case cases[] = {
      {"subject low: the favourite", box(500, 100, 100, 120), {}, 0},
      {"subject high: below it", box(550, 380, 100, 140), {}, 1},
      {"subject across both middle bands: to the side", box(550, 200, 100, 300), {}, 2},
      {"no subject on screen: the favourite", box(0, 0, 0, 0), {}, 0},
      {"every spot covers some: the least", box(700, 280, 200, 280), {}, 1},
      {"a spot on the coins is never taken", box(500, 100, 100, 120), {box(600, 520, 50, 50)}, 2},
      {"every spot on the coins: the favourite", box(500, 100, 100, 120), {box(0, 0, 2000, 2000)}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KnockOutBanner::chooseSpot(spots, c.subject, c.keepClear), c.expected) << c.what;
}

// The letters open where the winner is not, and leave away from it.
class KnockOutBannerSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.input().setScreenSize({1280, 720});
    auto* camObject = world.createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform()->setPosition({0, 0, -10});
    camera = camObject->addComponent<Camera>();
    camera->orthographicSize = 12;  // 30 pixels a unit at 720 high
    Canvas* canvas = Ui::createCanvas(world, "Canvas");
    coins = Ui::createRect(canvas, "coins", Ui::Anchors::point(0.5f, 0.88f), {-56, -23}, {170, 48});
    coins->setPivot({0.5f, 1});
    Text* letters = Ui::createText(canvas, "KnockOut", "K.O.", Ui::Anchors::center(), {0, 100}, {900, 240}, 190);
    banner = letters->gameObject()->addComponent<KnockOutBanner>();
    banner->label = letters;
    banner->spots = {{0, 100}, {0, -130}, {-330, 100}, {330, 100}};
    banner->camera = camera;
    banner->keepClear = {coins};
    winner = world.createObject("Winner");
    head = world.createObject("Head", winner);
    feet = world.createObject("Feet", winner);
    letters->gameObject()->setActive(false);
    world.runFrame(0.02f);
  }
  void standAt(float x, float feetY) {
    feet->transform()->setPosition({x, feetY});
    head->transform()->setPosition({x, feetY + 4});
  }
  // Switching off first makes the activation a fresh one even if the banner was already open. The
  // tests read spot() right after this, with no frame in between.
  void open() {
    banner->subject = winner;
    banner->gameObject()->setActive(false);
    banner->gameObject()->setActive(true);
  }
  // The drawn letters' box at the banner's scale now (1:1 on this screen at rest).
  bool lettersCover(UiRect r) const {
    const UiRect s = banner->getComponent<RectTransform>()->screenRect();
    const Vector2 c = s.center();
    const float k = banner->transform()->localScale().x;
    const UiRect glyphs{c.x - 225 * k, c.y - 87.5f * k, 450 * k, 175 * k};
    // Strict comparisons: boxes that only share an edge do not count as covering.
    return std::min(glyphs.x + glyphs.width, r.x + r.width) > std::max(glyphs.x, r.x) &&
           std::min(glyphs.y + glyphs.height, r.y + r.height) > std::max(glyphs.y, r.y);
  }

  World world;
  Camera* camera = nullptr;
  RectTransform* coins = nullptr;
  KnockOutBanner* banner = nullptr;
  GameObject *winner = nullptr, *head = nullptr, *feet = nullptr;
};

TEST_F(KnockOutBannerSceneTest, OpensWhereTheWinnerIsNotAndStaysThere) {
  standAt(2, -8);  // low on the screen
  open();
  EXPECT_EQ(banner->spot(), Vector2(0, 100));

  standAt(2, 1);  // high, where the letters used to stand
  // At 30 pixels a unit the feet are at 360 + 30 = 390 and the head at 510, inside the 372.5 to
  // 547.5 band of letters centred at 460. The spot at -130 reaches only up to 317.5.
  open();
  EXPECT_EQ(banner->spot(), Vector2(0, -130));
  EXPECT_FALSE(lettersCover(banner->subjectRect()));
  EXPECT_FALSE(lettersCover(coins->screenRect()));
  // The winner moving later does not move the letters, and they leave downwards.
  standAt(2, -8);
  // 1.4 s, long enough for the banner to have started leaving.
  for (int i = 0; i < 70; ++i) world.runFrame(0.02f);
  EXPECT_EQ(banner->spot(), Vector2(0, -130));
  EXPECT_LT(banner->getComponent<RectTransform>()->anchoredPosition.y, -130);
}

TEST_F(KnockOutBannerSceneTest, TheSlamStaysOffTheWinnerAtEverySize) {
  struct Case {
    const char* where;
    float x, feetY;
    Vector2 spot;
  };
  const Case cases[] = {
      {"low: letters above", 2, -8, {0, 100}},
      {"high: letters below", 2, 1, {0, -130}},
      {"across the middle: letters beside", 0, -4, {-330, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    standAt(c.x, c.feetY);
    open();
    ASSERT_EQ(banner->spot(), c.spot);
    // Checks before each frame, so the opening size is included; the elapsed time tested
    // afterwards proves that the loop outlasted the slam.
    for (int i = 0; i < 16; ++i) {
      EXPECT_FALSE(lettersCover(banner->subjectRect())) << "at " << banner->elapsed() << " s";
      world.runFrame(0.02f);
    }
    EXPECT_GT(banner->elapsed(), banner->slamSeconds);
  }
}

}  // namespace
