// UI scripts: how a script reads, and how its steps work a small interface as a finger would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/UiScript.h"
#include "app/UiScriptRunner.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace {

TEST(UiScriptParseTest, ReadsStepsWithQuotesDefaultsAndComments) {
  UiScript::Parsed parsed = UiScript::parse(
      "# a comment\n\n  press \"1 PLAYER\"  \nwait-for Rematch\nhold JoyStick 60 -20.5 1.5\nexpect Total \"6 0\"\n",
      "s.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& steps = parsed.script->steps;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].target, "1 PLAYER");
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].kind, UiScriptStep::Kind::WaitFor);
  // A wait-for written without seconds gets the default timeout, so steps[1] must hold the
  // constant and not 0.
  EXPECT_DOUBLE_EQ(steps[1].seconds, kUiScriptDefaultTimeout);
  // Both offsets are exact in binary floating point (-20.5 is a whole number and a half), so plain
  // equality is enough.
  EXPECT_EQ(steps[2].offset, (Vector2{60, -20.5f}));
  EXPECT_DOUBLE_EQ(steps[2].seconds, 1.5);
  EXPECT_EQ(steps[3].text, "6 0");
}

TEST(UiScriptParseTest, AFaultNamesFileLineAndWhatIsWrong) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Several numbers here are well formed and must still be refused. 1e39 is beyond a float's
  // largest value, about 3.4e38; 1e300 fits a double but is no sensible time; and nan compares
  // false with every limit, so a range check alone can let it through.
  const Case cases[] = {
      {"jump high", "unknown step 'jump'"},
      {"press", "expected: press BUTTON"},
      {"press a b", "expected: press BUTTON"},
      {"wait soon", "'soon' is not a number of seconds"},
      {"wait -1", "'-1' is not a number of seconds"},
      {"wait nan", "'nan' is not a number of seconds"},
      {"hold JoyStick left 0 1", "not an offset in pixels"},
      {"wait-for Rematch never", "'never' is not a number of seconds"},
      {"key Hyper", "unknown key 'Hyper'"},
      {"press \"1 PLAYER", "a quote is not closed"},
      {"network maybe", "expected: network on|off"},
      {"hold JoyStick 1e39 0 1", "not an offset in pixels"},
      {"drag JoyStick 0 -5000 1", "not an offset in pixels"},
      {"wait 1e12", "'1e12' is not a number of seconds"},
      {"hold JoyStick 80 0 1e300", "'1e300' is not a number of seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    UiScript::Parsed parsed = UiScript::parse(std::string("wait 1\n") + c.line + "\n", "s.txt");
    EXPECT_FALSE(parsed.script);
    // The message is built as file, line, the step as written, then the reason. "press a b" must
    // give "s.txt:2: press a b: " followed by "expected: press BUTTON".
    EXPECT_NE(parsed.error.find(std::string("s.txt:2: ") + c.line + ": "), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
  }
}

// Tries both sides of the limit: exactly kUiScriptMostLists steps parse, and one more is refused.
// With one step to a line, the step too many stands on line kUiScriptMostLists + 1, which is the
// line the error must name.
TEST(UiScriptParseTest, AScriptKeepsAtMostAHundredListsOfTheScreen) {
  std::string text;
  for (int i = 0; i < kUiScriptMostLists; ++i) text += "list\n";
  EXPECT_TRUE(UiScript::parse(text, "s.txt").script);
  UiScript::Parsed parsed = UiScript::parse(text + "list\n", "s.txt");
  EXPECT_FALSE(parsed.script);
  EXPECT_NE(parsed.error.find("s.txt:" + std::to_string(kUiScriptMostLists + 1) + ": list: more than"),
            std::string::npos)
      << parsed.error;
}

TEST(UiScriptParseTest, AMissingFileIsUnreadable) {
  UiScript::Parsed parsed = UiScript::load("/nonexistent/script.txt");
  EXPECT_FALSE(parsed.script);
  // The unreadable flag tells a file that could not be read from one that was read and holds a
  // faulty step; a null script alone would not show which it was.
  EXPECT_TRUE(parsed.unreadable);
}

// Records the pointer calls a stick-like element gets.
class PointerLog : public ComponentOf<PointerLog> {
 public:
  std::vector<std::string> calls;
  Vector2 lastDrag;
  bool handlesPointer() const override { return true; }
  void onPointerDown(const PointerEventData&) override { calls.push_back("down"); }
  void onDrag(const PointerEventData& d) override {
    // A run of drags is logged as one entry, because their number depends on the frame rate and
    // the length of the gesture. The position is still stored at each call, so lastDrag is where
    // the finger ended.
    if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
    lastDrag = d.position;
  }
  void onPointerUp(const PointerEventData&) override { calls.push_back("up"); }
};

// A small menu on a 1280x720 canvas (one reference pixel is one screen pixel).
class UiScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas* canvas = Ui::createCanvas(world, "Canvas");
    Ui::createButton(canvas, "Go", "GO", Ui::Anchors::center(), {0, 200}, {200, 80}, Color::white(), [this] { ++goes; });
    Ui::createButton(canvas, "Locked", "LOCKED", Ui::Anchors::center(), {0, 100}, {200, 80})->interactable = false;
    Ui::createButton(canvas, "Under", "UNDER", Ui::Anchors::center(), {0, 0}, {200, 80}, Color::white(),
                     [this] { ++unders; });
    // Created after Under and at the same centre, it reaches 50 pixels past that button at the
    // sides and 10 above and below, so no part of the button is left free to press.
    Ui::createImage(canvas, "Cover", Ui::Anchors::center(), {0, 0}, {300, 100});
    Ui::createText(canvas, "Score", "7", Ui::Anchors::topLeft(), {100, -50}, {100, 50});
    Ui::createButton(canvas, "Hidden", "HIDDEN", Ui::Anchors::center(), {0, -300}, {100, 50})
        ->gameObject()
        ->setActive(false);
    pad = Ui::createImage(canvas, "Pad", Ui::Anchors::bottomLeft(), {200, 200}, {200, 200})
              ->gameObject()
              ->addComponent<PointerLog>();
    world.runFrame(kFrame);
  }

  // Plays the script to its end; the runner is kept for its report.
  void play(const std::string& text, int maxFrames = 600) {
    // A failed ASSERT leaves play() but not the test that called it, so the runner is then still
    // the one from the play before, or null.
    UiScript::Parsed parsed = UiScript::parse(text, "t.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    runner = std::make_unique<UiScriptRunner>(std::move(*parsed.script), false);
    // The runner acts before each frame and returns false when it has finished. Should it never
    // finish, the loop ends after 600 frames of 0.02 s, which is 12 seconds of game time. The
    // world is kept between plays, so its clock and the click counters run on.
    for (int i = 0; i < maxFrames && runner->beforeFrame(world, world.time().realtime); ++i) world.runFrame(kFrame);
  }

  static constexpr float kFrame = 0.02f;
  World world;
  PointerLog* pad = nullptr;
  std::unique_ptr<UiScriptRunner> runner;
  int goes = 0, unders = 0;
};

TEST_F(UiScriptRunTest, PressFindsButtonsByNameOrLabelAndClicksOnce) {
  play("press Go\npress GO\nexpect Score 7\nscreenshot /tmp/never.bmp\n");
  EXPECT_FALSE(runner->failed()) << runner->error();
  // The first press finds the button by its name and the second by its label. Two presses and two
  // clicks mean that neither was lost or delivered twice.
  EXPECT_EQ(goes, 2);
  nlohmann::json report = runner->report();
  EXPECT_EQ(report["steps_done"], 4);
  // The skipped screenshot still counts among the four steps done, and is reported by its line, 4.
  EXPECT_EQ(report["screenshots_skipped"], nlohmann::json::array({4}));
}

TEST_F(UiScriptRunTest, AStepThatCannotBeDoneStopsTheScriptNamingStepAndLine) {
  struct Case {
    const char* step;
    const char* says;
  };
  // The button is looked up as UNDER, its label, yet the message gives its object name. Score is
  // on screen, but as plain text, so press must not accept it as a button.
  const Case cases[] = {
      {"press Locked", "button 'Locked' is not interactable"},
      {"press UNDER", "'Under' is covered by 'Cover'"},
      {"press Hidden", "no visible button named or labelled 'Hidden' (visible buttons: Go \"GO\""},
      {"press Score", "no visible button named or labelled 'Score'"},
      {"expect Score 8", "'Score' reads '7', not '8'"},
      {"expect Nothing 8", "no visible label named 'Nothing'"},
      {"wait-for Hidden 0.5", "'Hidden' not on screen after 0.5"},
      {"wait-scene Elsewhere 0.2", "still in scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The wait in front makes steps_done 1 when the second step fails. The press behind it must
    // not run, which the click counter shows after the loop.
    play(std::string("wait 0.1\n") + c.step + "\npress Go\n");
    ASSERT_TRUE(runner->failed());
    EXPECT_NE(runner->error().find(std::string("t.txt:2: ") + c.step + ": "), std::string::npos) << runner->error();
    EXPECT_NE(runner->error().find(c.says), std::string::npos) << runner->error();
    EXPECT_EQ(runner->report()["steps_done"], 1);
    EXPECT_EQ(runner->report()["error"], runner->error());
  }
  EXPECT_EQ(goes, 0);
  EXPECT_EQ(unders, 0);
}

TEST_F(UiScriptRunTest, HoldAndDragPressMoveAndReleaseOverTheirSeconds) {
  Vector2 centre{200, 200};  // the pad is placed by its centre
  play("hold Pad 60 -20 0.5\n");
  EXPECT_EQ(pad->calls, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_EQ(pad->lastDrag, (centre + Vector2{60, -20}));
  // The clock already holds the frame run in SetUp, hence the extra frames: 0.54 s is expected,
  // and anything from 0.50 to 0.58 passes.
  EXPECT_NEAR(world.time().realtime, 0.5 + 2 * kFrame, 2 * kFrame);

  pad->calls.clear();
  double start = world.time().realtime;
  bool halfwaySeen = false;
  // This runner is stepped by hand instead of through play(), since the finger has to be looked at
  // in the middle of its way.
  UiScript::Parsed parsed = UiScript::parse("drag Pad 100 0 1\n", "t.txt");
  UiScriptRunner drag(std::move(*parsed.script), false);
  while (drag.beforeFrame(world, world.time().realtime)) {
    world.runFrame(kFrame);
    // Half a frame either way picks out the frame at 0.5 s. The finger covers 100 pixels in a
    // second, 2 a frame, so 3 pixels of tolerance allow for one frame of lag around x = 250. If no
    // frame matched, the flag would stay false and the test would fail.
    if (std::abs(world.time().realtime - start - 0.5) < kFrame / 2)
      halfwaySeen = std::abs(pad->lastDrag.x - (centre.x + 50)) < 3;
  }
  EXPECT_TRUE(halfwaySeen) << "the finger glides, it does not jump";
  EXPECT_EQ(pad->lastDrag, (centre + Vector2{100, 0}));
  EXPECT_EQ(pad->calls.back(), "up");
}

TEST_F(UiScriptRunTest, ListRecordsVisibleButtonsWithInteractableAndLabels) {
  play("list\n");
  nlohmann::json list = runner->report()["lists"][0];
  EXPECT_EQ(list["line"], 1);
  nlohmann::json buttons = list["buttons"];
  // Go, Locked and Under are listed. Under counts as visible although Cover lies over it: being
  // covered stops a press, not the listing.
  ASSERT_EQ(buttons.size(), 3u);  // not the inactive one
  EXPECT_EQ(buttons[0], (nlohmann::json{{"name", "Go"}, {"label", "GO"}, {"interactable", true}}));
  EXPECT_EQ(buttons[1]["interactable"], false);
  // The captions of the buttons are reported with the buttons and must not turn up again among the
  // labels.
  EXPECT_EQ(list["labels"], nlohmann::json::array({"7"}));
}

}  // namespace
