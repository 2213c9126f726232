#include <gtest/gtest.h>

#include "FighterTestSupport.h"

#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"

namespace {

// A 200x200 stick whose background centre sits at (300, 200) on a 1280x720 screen;
// after start its pivot is the bottom-right corner, (400, 100).
class JoyStickTest : public ::testing::Test {
 protected:
  World world;
  Image* bg = nullptr;
  Image* knob = nullptr;
  JoyStick* stick = nullptr;

  void SetUp() override {
    Log::setEcho(false);
    Canvas* canvas = Ui::createCanvas(world, "Canvas");
    bg = Ui::createImage(canvas, "Stick", Ui::Anchors::bottomLeft(), {300, 200}, {200, 200});
    // Anchored at the background's pivot corner, so its local position is its offset.
    knob = Ui::createImage(bg, "Knob", Ui::Anchors::bottomRight(), {0, 0}, {60, 60});
    stick = bg->gameObject()->addComponent<JoyStick>();
  }

  void begin() { world.runFrame(0.02f); }
  void pointer(PointerEvent::Type type, Vector2 at) {
    world.input().pushPointer({type, 1, at});
    world.runFrame(0.02f);
  }
  void press(Vector2 at) { pointer(PointerEvent::Type::Down, at); }
  void drag(Vector2 at) { pointer(PointerEvent::Type::Move, at); }
  void release(Vector2 at) { pointer(PointerEvent::Type::Up, at); }
  Vector2 bgPivot() const { return bg->rectTransform()->position(); }
  Vector3 knobLocal() const { return knob->transform()->localPosition(); }
};

TEST_F(JoyStickTest, StartPinsTheBackgroundByItsBottomRightCorner) {
  begin();
  EXPECT_EQ(bg->rectTransform()->pivot, Vector2(1, 0));
  EXPECT_EQ(bgPivot(), Vector2(400, 100));
  EXPECT_EQ(stick->bgImageStartPosition, Vector2(400, 100));
  EXPECT_EQ(bg->rectTransform()->screenRect().min(), Vector2(200, 100));
}

TEST_F(JoyStickTest, InputIsLimitedToAQuarter) {
  begin();
  struct Case {
    Vector2 at;
    Vector3 expected;
  };
  const Case cases[] = {
      {{300, 200}, {0, 0}},         // middle
      {{400, 200}, {0.25f, 0}},     // right edge: (1, 0) before the limit
      {{320, 200}, {0.2f, 0}},      // inside the limit: unchanged
      {{200, 300}, {-0.25f * 0.70710678f, 0.25f * 0.70710678f}},  // top-left corner
      {{300, 100}, {0, -0.25f}},    // bottom edge
      {{340, 230}, {0.2f, 0.15f}},  // (0.4, 0.3) scaled down
  };
  for (const Case& c : cases) {
    stick->joystickStaysInFixedPosition = true;
    press(c.at);
    Vector3 in = stick->GetInputDirection();
    EXPECT_NEAR(in.x, c.expected.x, 1e-5f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(in.y, c.expected.y, 1e-5f) << c.at.x << "," << c.at.y;
    EXPECT_EQ(in.z, 0);
    EXPECT_EQ(stick->inputVector, in);
    release(c.at);
  }
}

TEST_F(JoyStickTest, LongInputsAreExactlyAQuarterLongInTheirDirection) {
  stick->joystickStaysInFixedPosition = true;
  begin();
  // Anything more than an eighth of the width from the middle is past the limit.
  for (Vector2 at : {Vector2{326, 200}, Vector2{230, 150}, Vector2{390, 290}, Vector2{300, 126}}) {
    press(at);
    Vector3 in = stick->GetInputDirection();
    Vector2 raw{(at.x - 300) / 100, (at.y - 200) / 100};
    EXPECT_NEAR(in.length(), 0.25f, 1e-6f);
    EXPECT_NEAR(in.x * raw.y - in.y * raw.x, 0, 1e-6f);  // same direction...
    EXPECT_GT(in.x * raw.x + in.y * raw.y, 0);           // ...not the opposite one
    release(at);
  }
}

TEST_F(JoyStickTest, KnobFollowsTheLimitedInput) {
  begin();
  press({400, 200});
  EXPECT_EQ(knob->rectTransform()->anchoredPosition, Vector2(0.25f * 200 / 4, 0));
}

TEST_F(JoyStickTest, BackgroundFollowsAFingerPastTheLimitInsideTheLeftHalf) {
  begin();
  press({300, 200});
  drag({310, 200});  // within the limit: stays
  EXPECT_EQ(bgPivot(), Vector2(400, 100));
  drag({500, 200});  // past it: moved by the pointer's movement
  EXPECT_EQ(bgPivot(), Vector2(590, 100));
  drag({900, 200});  // never right of the screen's middle
  EXPECT_EQ(bgPivot(), Vector2(640, 100));
  drag({900, -600});  // never below the bottom edge
  EXPECT_EQ(bgPivot(), Vector2(640, 0));
  drag({900, 2000});  // never above the top minus the height
  EXPECT_EQ(bgPivot(), Vector2(640, 520));
  drag({-900, 2000});  // never left of its own width
  EXPECT_EQ(bgPivot(), Vector2(200, 520));
}

TEST_F(JoyStickTest, FixedBackgroundNeverMoves) {
  stick->joystickStaysInFixedPosition = true;
  begin();
  press({300, 200});
  drag({900, 600});
  EXPECT_EQ(bgPivot(), Vector2(400, 100));
}

TEST_F(JoyStickTest, ReleaseClearsInputAndTouchInTheSameEventEvenWhileGliding) {
  begin();
  EXPECT_FALSE(stick->IsTouching);
  press({300, 200});
  EXPECT_TRUE(stick->IsTouching);
  drag({400, 200});
  EXPECT_TRUE(stick->IsTouching);

  // Read the stick from the same release event, straight after the handler.
  stick->onPointerUp({1, {400, 200}, {}, {300, 200}});
  EXPECT_FALSE(stick->IsTouching);
  EXPECT_EQ(stick->GetInputDirection(), Vector3());
  EXPECT_TRUE(stick->isRoutineRunning("GravityHandler"));
}

TEST_F(JoyStickTest, ReleaseWithGlideOffPutsTheKnobBackAtOnce) {
  for (float gravity : {60.0f, 0.0f}) {
    stick->gravity = gravity;
    stick->joystickHandleDistance = 1;
    stick->tensionColorFull = {1, 0, 0, 1};
    stick->TensionRight = Ui::createImage(bg, "Right", Ui::Anchors::center(), {0, 0}, {10, 10});
    begin();
    press({400, 200});
    ASSERT_EQ(stick->TensionRight->color, Color(1, 0, 0, 1));
    release({400, 200});
    EXPECT_EQ(knobLocal(), Vector3()) << gravity;
    EXPECT_EQ(stick->TensionRight->color, Color::white()) << gravity;
    EXPECT_FALSE(stick->isRoutineRunning("GravityHandler"));
  }
}

TEST_F(JoyStickTest, ReleaseGlidesBackOverDistanceOverAHundredSeconds) {
  stick->joystickHandleDistance = 1;  // knob 50 from the centre: distance 50, glide 0.5 s
  begin();
  press({400, 200});
  ASSERT_EQ(knobLocal(), Vector3(50, 0, 0));
  release({400, 200});
  for (int i = 0; i < 12; ++i) world.runFrame(0.02f);
  EXPECT_NEAR(knobLocal().x, 50 * (1 - 12 * 0.04f), 1e-3f);
  EXPECT_TRUE(stick->gravityActive);
  for (int i = 0; i < 11; ++i) world.runFrame(0.02f);
  EXPECT_GT(knobLocal().x, 0);
  for (int i = 0; i < 3; ++i) world.runFrame(0.02f);
  EXPECT_EQ(knobLocal(), Vector3());
  EXPECT_FALSE(stick->gravityActive);
  EXPECT_FALSE(stick->isRoutineRunning("GravityHandler"));
}

TEST_F(JoyStickTest, PressDuringAGlideStopsItAndTheKnobJumpsToTheFinger) {
  stick->joystickHandleDistance = 1;
  begin();
  press({400, 200});
  release({400, 200});
  world.runFrame(0.02f);
  press({300, 100});
  EXPECT_FALSE(stick->isRoutineRunning("GravityHandler"));
  for (int i = 0; i < 30; ++i) world.runFrame(0.02f);
  EXPECT_EQ(knobLocal(), Vector3(0, -50, 0));
}

TEST_F(JoyStickTest, ReleaseAtTheCentreWhilePausedEndsTheGlide) {
  begin();
  press({300, 200});
  world.time().timeScale = 0;
  release({300, 200});
  world.runFrame(0.02f);
  EXPECT_FALSE(stick->isRoutineRunning("GravityHandler"));
  EXPECT_EQ(knobLocal(), Vector3());
}

TEST_F(JoyStickTest, TensionLightsFromFifteenToSixteenUnits) {
  stick->joystickHandleDistance = 1;  // knob offset = input x 200
  stick->joystickStaysInFixedPosition = true;
  stick->tensionColorFull = {1, 0, 0, 1};
  Image* sides[4];
  const char* names[4] = {"Left", "Right", "Up", "Down"};
  for (int i = 0; i < 4; ++i) sides[i] = Ui::createImage(bg, names[i], Ui::Anchors::center(), {0, 0}, {1, 1});
  stick->TensionLeft = sides[0];
  stick->TensionRight = sides[1];
  stick->TensionUp = sides[2];
  stick->TensionDown = sides[3];
  begin();

  struct Case {
    Vector2 at;
    int lit;      // the side that colours
    float green;  // its green channel: 1 none .. 0 full
  };
  const Case cases[] = {
      {{307.5f, 200}, 1, 1},     // right offset 15: nothing yet
      {{307.75f, 200}, 1, 0.5f},  // 15.5: half
      {{308, 200}, 1, 0},        // 16: full
      {{320, 200}, 1, 0},        // beyond: stays full
      {{292, 200}, 0, 0},        // left 16
      {{300, 208}, 2, 0},        // up 16
      {{300, 192.25f}, 3, 0.5f},  // down 15.5
  };
  for (const Case& c : cases) {
    // Light every side first, so the test also sees the opposite side reset.
    for (Image* s : sides) s->color = {0, 0, 0, 1};
    press(c.at);
    EXPECT_NEAR(sides[c.lit]->color.g, c.green, 1e-3f) << c.at.x << "," << c.at.y;
    EXPECT_EQ(sides[c.lit ^ 1]->color, Color::white()) << c.at.x << "," << c.at.y;
    release(c.at);
  }
}

TEST_F(JoyStickTest, MissingImagesAreLoggedAndLeaveTheStickUnconfigured) {
  LogCapture log;
  auto* bare = world.createObject("Bare");
  auto* lone = bare->addComponent<JoyStick>();
  begin();
  EXPECT_TRUE(log.contains("There is no joystick image attached to this script."));
  EXPECT_TRUE(log.contains("There is no joystick handle image attached to this script."));
  lone->onDrag({1, {10, 10}, {}, {10, 10}});
  lone->onPointerUp({1, {10, 10}, {}, {10, 10}});
  EXPECT_EQ(lone->GetInputDirection(), Vector3());
}

}  // namespace
