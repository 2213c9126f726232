#include "match/FightTempo.h"

#include <gtest/gtest.h>

#include "match/MatchTestSupport.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Frames of kFrame until the tempo has given `simulated` seconds, at most `limit` frames.
int framesUntil(FightTempo& tempo, double simulated, int limit = 1000) {
  double given = 0;
  int frames = 0;
  while (given < simulated - 1e-9 && frames < limit) {
    given += tempo.advance(kFrame);
    ++frames;
  }
  return frames;
}

TEST(FightTempoTest, AHeavierBlowFreezesLongerAndALightOneNotAtAll) {
  struct Case {
    float strength;
    int frozenFrames;
  };
  // Defaults: 2 frames from strength 0.55 up to 6 at strength 1.
  const Case cases[] = {{0.3f, 0}, {0.54f, 0}, {0.55f, 2}, {0.775f, 4}, {1.0f, 6}, {3.0f, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    FightTempo tempo;
    tempo.setEnabled(true);
    EXPECT_NEAR(tempo.freezeSeconds(c.strength) * 60, c.frozenFrames, 1e-4);
    tempo.blow(c.strength);
    EXPECT_EQ(tempo.frozen(), c.frozenFrames > 0);
    // A long frame: the freeze takes its share, the rest runs.
    EXPECT_NEAR(tempo.advance(0.5), 0.5 - c.frozenFrames * kFrame, 1e-6);
    EXPECT_FALSE(tempo.frozen());
    EXPECT_DOUBLE_EQ(tempo.advance(kFrame), kFrame) << "full speed once the freeze is over";
  }
}

TEST(FightTempoTest, BlowsInOneMomentFreezeOnceAsTheHardest) {
  FightTempo tempo;
  tempo.setEnabled(true);
  tempo.blow(1.0f);
  tempo.blow(0.6f);
  EXPECT_NEAR(tempo.advance(1.0), 1.0 - tempo.freezeSeconds(1.0f), 1e-6);
}

TEST(FightTempoTest, TheDecidingBlowPlaysSlowThenTheClockRunsAtFullSpeed) {
  FightTempo tempo;
  tempo.setEnabled(true);
  tempo.decided();
  ASSERT_TRUE(tempo.slowing());
  // 0.7 real seconds at a quarter of the pace: 42 frames give 0.175 s of the fight.
  double given = 0;
  int frames = 0;
  while (tempo.slowing() && frames < 1000) {
    given += tempo.advance(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 42);
  EXPECT_NEAR(given, tempo.slowSeconds * tempo.slowRate, 1e-6);
  EXPECT_DOUBLE_EQ(tempo.advance(kFrame), kFrame);
  // A long frame that ends the slow motion gets the rest of its time at full speed.
  tempo.decided();
  EXPECT_NEAR(tempo.advance(1.0), 0.7 * 0.25 + 0.3, 1e-6);
}

TEST(FightTempoTest, ATempoNotEnabledNeverHoldsOrSlowsTheClock) {
  FightTempo tempo;  // as in every headless run
  tempo.blow(1.0f);
  tempo.decided();
  EXPECT_FALSE(tempo.frozen());
  EXPECT_FALSE(tempo.slowing());
  EXPECT_EQ(framesUntil(tempo, 60 * kFrame), 60);
  // Switching it off drops what an enabled one was holding.
  tempo.setEnabled(true);
  tempo.blow(1.0f);
  tempo.decided();
  tempo.setEnabled(false);
  EXPECT_DOUBLE_EQ(tempo.advance(kFrame), kFrame);
}

class FightTempoEndTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override {
    FightTempo::shared().setEnabled(false);
    resetProcessState();
  }
};

// The result card waits for the slow motion in a window, and comes at once where the
// tempo is off.
TEST_F(FightTempoEndTest, TheResultWaitsForTheDecidingBlowOnlyWhereTheTempoIsOn) {
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "window" : "headless");
    resetProcessState();
    GameManager::OnePlayer = true;
    World world;
    FightScene scene(world);
    scene.frames(1);
    FightTempo::shared().setEnabled(enabled);
    scene.manager->GameComplete("You Win", true);
    EXPECT_EQ(scene.completePanel->activeSelf(), !enabled);
    int frames = 0;
    while (!scene.completePanel->activeSelf() && frames < 200) {
      world.runFrame(static_cast<float>(FightTempo::shared().advance(kFrame)));
      ++frames;
    }
    EXPECT_EQ(frames, enabled ? 42 : 0);
    EXPECT_FALSE(FightTempo::shared().slowing());
    FightTempo::shared().setEnabled(false);
  }
}

}  // namespace
