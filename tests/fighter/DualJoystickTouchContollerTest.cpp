// Two people on one 1280x720 screen: fingers landing anywhere on a half summon that
// half's stick under them, each finger working its own stick through the real pointer
// routing, several at once.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "fighter/DualJoystickTouchContoller.h"
#include "fighter/JoyStick.h"
#include "fighter/RightJoystickTouchContoller.h"

namespace {

using Type = PointerEvent::Type;

// One stick's parts as the tests see them. The centre is taken from the screen rectangle because
// JoyStick moves the background's pivot to a corner at start, so its position is not its middle.
struct Stick {
  Image* bg = nullptr;
  Image* knob = nullptr;
  JoyStick* stick = nullptr;
  Vector2 centre() const { return bg->rectTransform()->screenRect().center(); }
  bool shown() const { return bg->enabled() && knob->enabled(); }
};

class TwoPlayerSticksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    canvas = Ui::createCanvas(world, "Canvas");
    layer = Ui::createPanel(canvas, "TouchArea", Color::clear());
    left = stick("Left", Ui::Anchors::bottomLeft(), {190, 180});
    right = stick("Right", Ui::Anchors::bottomRight(), {-190, 180});
    // A stick keeps to the left half by default; this flag makes it keep to the right one instead.
    right.stick->keepsToRightHalf = true;
  }

  Stick stick(const std::string& name, Ui::Anchors corner, Vector2 at) {
    Stick s;
    s.bg = Ui::createImage(canvas, name, corner, at, {200, 200});
    s.knob = Ui::createImage(s.bg, "Knob", Ui::Anchors::center(), {0, 0}, {80, 80});
    // The knob lies over the background and would otherwise catch the press meant for the stick
    // beneath it.
    s.knob->raycastTarget = false;
    s.stick = s.bg->gameObject()->addComponent<JoyStick>();
    s.stick->joystickKnobImage = s.knob;
    s.stick->gravity = 0;  // the knob comes home at once
    return s;
  }

  // Adds the controller for both halves and runs one frame, so that it has started before a test
  // sends its first event. The right half is given just its background, while the left also gets
  // its knob and stick. With alwaysVisible false, both sticks are hidden when this returns.
  DualJoystickTouchContoller* dual(bool alwaysVisible = true) {
    auto* c = layer->gameObject()->addComponent<DualJoystickTouchContoller>();
    c->LeftJoyStickBackgroundImage = left.bg;
    c->JoyStickHandleImage = left.knob;
    c->JoyStick = left.stick;
    c->rightJoystickBackgroundImage = right.bg;
    c->JoyStickAlwaysVisible = c->rightJoystickAlwaysVisible = alwaysVisible;
    world.runFrame(0.02f);
    return c;
  }

  // Events queued together arrive in the same frame.
  void finger(Type type, int id, Vector2 at) { world.input().pushPointer({type, id, at}); }
  void frame() { world.runFrame(0.02f); }

  World world;
  Canvas* canvas = nullptr;
  Image* layer = nullptr;
  Stick left, right;
};

TEST_F(TwoPlayerSticksTest, EachHalfSummonsItsOwnStickAndEachFingerWorksItsOwn) {
  DualJoystickTouchContoller* c = dual();
  finger(Type::Down, 1, {420, 500});
  frame();
  EXPECT_EQ(left.centre(), Vector2(420, 500));
  EXPECT_TRUE(left.stick->IsTouching);
  EXPECT_EQ(left.stick->GetInputDirection(), Vector3(0, 0, 0)) << "the finger is at the stick's middle";
  EXPECT_FALSE(right.stick->IsTouching);
  EXPECT_EQ(c->leftSideFingerID, 1);

  // The mouse is one more finger.
  finger(Type::Down, 0, {900, 300});
  frame();
  EXPECT_EQ(right.centre(), Vector2(900, 300));
  EXPECT_TRUE(right.stick->IsTouching);
  EXPECT_EQ(c->rightSideFingerID, 0);

  // Each finger moves 20 pixels from its stick's middle, which is 0.2 of the half width of 100.
  // That is under the limit of 0.25, so the backgrounds stay put and the other axis remains
  // exactly zero.
  finger(Type::Move, 1, {440, 500});
  finger(Type::Move, 0, {900, 280});
  frame();
  EXPECT_GT(left.stick->GetInputDirection().x, 0);
  EXPECT_EQ(left.stick->GetInputDirection().y, 0);
  EXPECT_LT(right.stick->GetInputDirection().y, 0);
  EXPECT_EQ(right.stick->GetInputDirection().x, 0);

  finger(Type::Up, 1, {440, 500});
  frame();
  EXPECT_FALSE(left.stick->IsTouching);
  EXPECT_TRUE(right.stick->IsTouching) << "the other person's finger is still down";
  EXPECT_LT(right.stick->GetInputDirection().y, 0);
}

TEST_F(TwoPlayerSticksTest, TwoFingersLandingInTheSameFrameSummonBothSticks) {
  dual();
  // No frame runs between the two presses, so the controller has to handle both in one go and not
  // just the latest.
  finger(Type::Down, 3, {300, 400});
  finger(Type::Down, 4, {1000, 420});
  frame();
  EXPECT_EQ(left.centre(), Vector2(300, 400));
  EXPECT_EQ(right.centre(), Vector2(1000, 420));
  EXPECT_TRUE(left.stick->IsTouching && right.stick->IsTouching);
}

// A finger that crosses the middle keeps its own stick, which stays in its half.
TEST_F(TwoPlayerSticksTest, FingersThatCrossTheMiddleKeepTheirStickInItsHalf) {
  dual();
  finger(Type::Down, 1, {500, 300});
  finger(Type::Down, 2, {780, 300});
  frame();
  // The fingers pass each other and end deep in the opposite halves, at x 1200 and 80. Each stick
  // can follow no further than the middle line, so its finger is far past the limit and the input
  // is a full quarter, all of it along x.
  for (float x = 520; x <= 1200; x += 40) finger(Type::Move, 1, {x, 300});
  for (float x = 760; x >= 80; x -= 40) finger(Type::Move, 2, {x, 300});
  frame();
  EXPECT_NEAR(left.stick->GetInputDirection().x, 0.25f, 1e-5f);
  EXPECT_NEAR(right.stick->GetInputDirection().x, -0.25f, 1e-5f);
  const UiRect l = left.bg->rectTransform()->screenRect(), r = right.bg->rectTransform()->screenRect();
  EXPECT_LE(l.x + l.width, 640);
  EXPECT_GE(r.x, 640);
  EXPECT_LE(r.x + r.width, 1280);
}

// A stick summoned near an edge stays whole on screen and in its half; the middle line
// belongs to neither.
TEST_F(TwoPlayerSticksTest, PlacementKeepsTheStickInItsHalfAndTheMiddleSummonsNothing) {
  dual();
  // expected is where the 200x200 background ends up; only its corner is compared. Centred on
  // (630, 715) it would start at (530, 615), but it is held to 440 by the middle line and to 520
  // by the top edge. At (1275, 500) just x is held, at 1080.
  struct Case {
    Vector2 at;
    Stick* stick;
    UiRect expected;
  };
  const Case cases[] = {
      {{10, 10}, &left, {0, 0, 200, 200}},
      {{630, 715}, &left, {440, 520, 200, 200}},
      {{650, 100}, &right, {640, 0, 200, 200}},
      {{1275, 500}, &right, {1080, 400, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    finger(Type::Down, 5, c.at);
    frame();
    const UiRect got = c.stick->bg->rectTransform()->screenRect();
    EXPECT_NEAR(got.x, c.expected.x, 0.01f);
    EXPECT_NEAR(got.y, c.expected.y, 0.01f);
    // Lifted before the next case, so that each press starts with no finger down.
    finger(Type::Up, 5, c.at);
    frame();
  }
  const Vector2 leftBefore = left.centre(), rightBefore = right.centre();
  // Exactly half of 1280, so it counts as neither left nor right, and both sticks stay where the
  // cases above left them.
  finger(Type::Down, 6, {640, 300});
  frame();
  EXPECT_EQ(left.centre(), leftBefore);
  EXPECT_EQ(right.centre(), rightBefore);
  EXPECT_FALSE(left.stick->IsTouching || right.stick->IsTouching);
}

TEST_F(TwoPlayerSticksTest, HiddenSticksShowWhileTheirFingerIsDownAndALiftOnOneHalfLeavesTheOther) {
  dual(false);
  EXPECT_FALSE(left.shown());
  EXPECT_FALSE(right.shown());
  finger(Type::Down, 1, {300, 300});
  finger(Type::Down, 2, {1000, 300});
  frame();
  EXPECT_TRUE(left.shown() && right.shown());
  finger(Type::Up, 1, {300, 300});
  frame();
  EXPECT_FALSE(left.shown());
  EXPECT_TRUE(right.shown());
}

// A fixed stick does not come to the finger: it shows only for a finger landing on it.
TEST_F(TwoPlayerSticksTest, AFixedStickShowsOnlyForAFingerOnIt) {
  // Set before dual() runs the first frame, so the stick is already fixed when it starts.
  left.stick->joystickStaysInFixedPosition = true;
  dual(false);
  const Vector2 home = left.centre();
  // In the left half but outside the stick, which covers x 90 to 290 and y 80 to 280.
  finger(Type::Down, 1, {500, 500});
  frame();
  EXPECT_FALSE(left.shown());
  EXPECT_FALSE(left.stick->IsTouching);
  EXPECT_EQ(left.centre(), home);
  finger(Type::Up, 1, {500, 500});
  // Lands 30 pixels right of the middle, so it is on the stick and already steers right. The first
  // finger's lift comes in the same frame and must not hide the stick again.
  finger(Type::Down, 2, home + Vector2{30, 0});
  frame();
  EXPECT_TRUE(left.shown());
  EXPECT_TRUE(left.stick->IsTouching);
  EXPECT_GT(left.stick->GetInputDirection().x, 0);
}

TEST_F(TwoPlayerSticksTest, TheRightHalfOnlyControllerLeavesTheLeftAlone) {
  // Given only the background, the controller has found the stick and its knob by itself once the
  // first frame has run.
  auto* c = layer->gameObject()->addComponent<RightJoystickTouchContoller>();
  c->rightJoystickBackgroundImage = right.bg;
  frame();
  EXPECT_EQ(c->rightJoystick, right.stick);
  EXPECT_EQ(c->rightJoystickHandleImage, right.knob);
  const Vector2 leftHome = left.centre();
  // This finger is in the left half and off the left stick, so nothing there should answer it.
  finger(Type::Down, 1, {500, 500});
  finger(Type::Down, 2, {900, 500});
  frame();
  EXPECT_EQ(left.centre(), leftHome);
  EXPECT_FALSE(left.stick->IsTouching);
  EXPECT_EQ(right.centre(), Vector2(900, 500));
  EXPECT_TRUE(right.stick->IsTouching);
}

}  // namespace
