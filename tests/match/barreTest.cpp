/*
 * Drives the health bar through a small fight scene and checks what follows from a change of
 * health: the labels and the width, the end of the match and its title, and the survival record
 * and revive. Health is set with setHp, and the effects are read after the next frames, so blows
 * set before the same frame count as one step. Match state is partly static, which is why it is
 * reset around each fixture test and again for each case in a loop. The last test runs no fight:
 * it searches the source text for direct writes to health.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "match/FightRecord.h"
#include "match/MatchTestSupport.h"

namespace {

class barreTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_F(barreTest, LabelsStayAHundredStepsAfterEachChangeAndWidthFollowsHealth) {
  World world;
  FightScene scene(world);
  barre* bar = scene.player.bar;
  // A height other than 1 shows that the bar changes only its width: health 0.6 gives x 0.6 while
  // y stays 0.5. The z scale becomes 0.
  bar->transform()->setLocalScale({1, 0.5f, 1});
  scene.frames(100);
  EXPECT_EQ(bar->TexteRouge->color.a, 1);
  scene.frames(1);
  EXPECT_EQ(bar->TexteRouge->color.a, 0);
  EXPECT_EQ(bar->TexteVert->color.a, 0);

  bar->setHp(0.6f);
  scene.frames(1);
  EXPECT_EQ(bar->TexteRouge->color.a, 1);
  EXPECT_EQ(bar->TexteVert->color.a, 1);
  EXPECT_EQ(bar->transform()->localScale(), Vector3(0.6f, 0.5f, 0));
  // With the frame above, 99 steps have passed since the change to 0.6. Had the second change not
  // restarted the count, the labels would go at step 101, the second of the next hundred.
  scene.frames(98);
  bar->setHp(0.5f);  // a second change restarts the count
  scene.frames(100);
  EXPECT_EQ(bar->TexteRouge->color.a, 1);
  scene.frames(1);
  EXPECT_EQ(bar->TexteRouge->color.a, 0);
}

TEST_F(barreTest, EmptyBarEndsTheMatchOnceWithTheRightTitle) {
  struct Case {
    bool secondFightersBar;
    const char* title;
  };
  // SetUp runs once per test, not once per case, so each case resets the static state and builds
  // its own world.
  for (const Case& c : {Case{true, "YOU WIN"}, Case{false, "YOU LOSE"}}) {
    SCOPED_TRACE(c.title);
    resetProcessState();
    GameManager::OnePlayer = true;
    World world;
    FightScene scene(world);
    int zoneCalls = 0;
    // The static hook holds a reference to this case's zoneCalls, so it is cleared below before
    // that variable goes out of scope.
    barre::disableOutOfArenaZones = [&](World&) { ++zoneCalls; };
    scene.frames(1);
    barre* bar = c.secondFightersBar ? scene.enemy.bar : scene.player.bar;
    LogCapture log;
    // Health below zero is stored as 0. The frames after the ending one show that an empty bar
    // does not end the match again.
    bar->setHp(-0.1f);
    scene.frames(3);
    barre::disableOutOfArenaZones = nullptr;

    EXPECT_EQ(bar->Hp, 0);
    EXPECT_TRUE(bar->STOP);
    EXPECT_EQ(scene.title->text, c.title);
    EXPECT_EQ(log.count("Complete"), 1);
    EXPECT_EQ(zoneCalls, 1);
    EXPECT_EQ(scene.player.headBody->constraints(), Constraints::FreezeAll);
    EXPECT_EQ(scene.enemy.headBody->constraints(), Constraints::FreezeAll);
  }
}

// Both bars emptied by the blows of one step: the fighter with more health before the
// step wins, then the one the step took less from, whichever seat each is in (the first
// bar to look used to win). A sliver of health left by float error is an empty bar.
TEST_F(barreTest, BarsEmptiedInOneStepGoToTheSameFighterWhicheverSeatItHas) {
  struct Case {
    const char* name;
    float before[2], after[2];  // first fighter's, second fighter's
    const char* title;
  };
  // The overshoot below zero counts in the loss: from 0.3 each, -0.02 and -0.1 are losses of 0.32
  // and 0.4, so the first wins. Clamped to 0 beforehand, the two would look equal. Likewise 0.3
  // against 0.3000001 must pass as even, or the second would win on its extra 0.0000001.
  for (const Case& c : {Case{"the first had more health before", {0.6f, 0.3f}, {-0.05f, -0.05f}, "YOU WIN"},
                        Case{"the second had more health before", {0.3f, 0.6f}, {-0.05f, -0.05f}, "YOU LOSE"},
                        Case{"even before, the first lost less", {0.3f, 0.3f}, {-0.02f, -0.1f}, "YOU WIN"},
                        Case{"even before, the second lost less", {0.3f, 0.3f}, {-0.1f, -0.02f}, "YOU LOSE"},
                        Case{"even before but for float error", {0.3f, 0.3000001f}, {-0.02f, -0.1f}, "YOU WIN"},
                        Case{"the first left a float sliver", {0.3f, 0.6f}, {4e-7f, 0.6f}, "YOU LOSE"},
                        Case{"the second left a float sliver", {0.6f, 0.3f}, {0.6f, 4e-7f}, "YOU WIN"}}) {
    SCOPED_TRACE(c.name);
    resetProcessState();
    GameManager::OnePlayer = true;
    World world;
    FightScene scene(world);
    scene.player.bar->setHp(c.before[0]);
    scene.enemy.bar->setHp(c.before[1]);
    // Lets the bars take in the starting health, which is what the tie is judged by, and shows
    // that it ends nothing by itself.
    scene.frames(2);
    ASSERT_FALSE(scene.completePanel->activeSelf());
    // No frame runs between these two calls, so neither bar is seen empty before the other.
    scene.player.bar->setHp(c.after[0]);
    scene.enemy.bar->setHp(c.after[1]);
    scene.frames(2);
    EXPECT_EQ(scene.title->text, c.title);
    EXPECT_TRUE(FightRecord::current().finished);
    EXPECT_EQ(FightRecord::current().firstWon, std::string(c.title) == "YOU WIN");
  }
}

TEST_F(barreTest, SurvivalRunEndsOnThePlayersBarAndReviveRestartsIt) {
  GameManager::Survival = true;
  PreferenceStore::global().setFloat("HighScore", 2);
  World world;
  FightScene scene(world);
  scene.frames(1);
  EXPECT_FALSE(scene.enemy.barRoot->activeSelf());  // no second fighter in survival

  barre* bar = scene.player.bar;
  bar->TimeRecord = 5;
  bar->setHp(0);
  scene.frames(1);
  EXPECT_TRUE(scene.survivalPanel->activeSelf());
  EXPECT_FALSE(scene.completePanel->activeSelf());
  EXPECT_EQ(PreferenceStore::global().getFloat("HighScore", 0), 5);
  EXPECT_EQ(scene.player.headBody->constraints(), Constraints::FreezeAll);

  bar->RevivePlayer();
  // The test itself restarts the clock and hides the panel; the frames that follow then show that
  // the revived bar does not end the run again.
  world.time().timeScale = 1;
  scene.survivalPanel->setActive(false);
  EXPECT_EQ(bar->Hp, 1);
  EXPECT_EQ(scene.player.headBody->constraints(), Constraints::None);
  scene.frames(5);
  EXPECT_FALSE(scene.survivalPanel->activeSelf());

  // A second end in the same scene also shows that the revive made the bar able to end the run
  // once more.
  bar->TimeRecord = 4;  // below the stored record: kept
  bar->setHp(-1);
  scene.frames(1);
  EXPECT_TRUE(scene.survivalPanel->activeSelf());
  EXPECT_EQ(PreferenceStore::global().getFloat("HighScore", 0), 5);
}

// Health changes only through the bar's own calls, so a new way of taking health cannot
// pass by the one place that hears of every change.
TEST(barreHealth, NoOtherFileWritesHp) {
  namespace fs = std::filesystem;
  // Only src is searched, so tests may write the field. A missing folder makes the iterator throw,
  // so the test cannot pass by finding nothing to read.
  const fs::path source = fs::path(STICKFIGHT_SOURCE_DIR) / "src";
  // Catches "bar->Hp -= x" and "bar.Hp++" but not "bar->Hp == 1", as the lookahead refuses a
  // second equals sign. A dot or arrow is required, so a plain "Hp = x" inside the bar's own
  // methods is not reported.
  static const std::regex write(R"((->|\.)\s*Hp\s*([-+*/]?=)(?!=)|(->|\.)\s*Hp\s*(\+\+|--))");
  std::string report;
  for (auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, write)) report += "\n  " + fs::relative(entry.path(), source).string() + ":" + std::to_string(n);
  }
  EXPECT_TRUE(report.empty()) << "health written past damage and setHp:" << report;
}

}  // namespace
