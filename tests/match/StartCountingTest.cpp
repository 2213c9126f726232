/*
 * Steps a three-object countdown at 0.02 s a frame and checks which digits are active around each
 * change. The same script runs once with no pause and once with 200 frames at time scale zero in
 * the middle. Both runs must agree, so the count has to follow game time and not frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "match/StartCounting.h"

namespace {

struct Countdown {
  World& world;
  // The initialisers here use world, so world must stay declared above them.
  GameObject* three = world.createObject("three");
  GameObject* two = world.createObject("two");
  GameObject* one = world.createObject("one");
  explicit Countdown(World& w) : world(w) {
    auto* counting = world.createObject("StartCounting")->addComponent<StartCounting>();
    counting->three = three;
    counting->two = two;
    counting->one = one;
  }
  std::string shown() const {
    std::string s;
    if (three->activeSelf()) s += "3";
    if (two->activeSelf()) s += "2";
    if (one->activeSelf()) s += "1";
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
};

TEST(StartCountingTest, OneDigitPerSecondOfGameTimeAndAPauseHoldsIt) {
  for (int pauseFrames : {0, 200}) {
    SCOPED_TRACE(pauseFrames);
    World world;
    Countdown c(world);
    c.frames(1);
    EXPECT_EQ(c.shown(), "3");
    c.frames(29);
    world.time().timeScale = 0;
    c.frames(pauseFrames);
    EXPECT_EQ(c.shown(), "3");
    world.time().timeScale = 1;
    c.frames(20);  // 50 frames of game time: one second less a frame
    EXPECT_EQ(c.shown(), "3");
    // Frame 51 of game time, 50 steps of 0.02 s after the first; the later changes fall on frames
    // 101 and 151.
    c.frames(1);
    EXPECT_EQ(c.shown(), "2");
    c.frames(49);
    EXPECT_EQ(c.shown(), "2");
    c.frames(1);
    EXPECT_EQ(c.shown(), "1");
    c.frames(49);
    EXPECT_EQ(c.shown(), "1");
    c.frames(1);
    EXPECT_EQ(c.shown(), "");
  }
}

}  // namespace
