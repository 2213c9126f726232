/*
 * Runs the match manager inside a small fight scene and checks how it sets up the controls, ends a
 * match, pays coins and guards the effect button. The mode flags are static on GameManager, so a
 * test that depends on them sets them before building the FightScene, and the first frame lets the
 * manager act on them. Time then moves only through explicit frames, 0.02 s long unless a step is
 * given, so delays are checked by frame counts on both sides of the limit. Stored coins and best
 * scores live in the global PreferenceStore, which outlives a World.
 */
#include <gtest/gtest.h>

#include <set>

#include "match/FightRecord.h"
#include "match/MatchTestSupport.h"
#include "match/SurvivalModeController.h"

namespace {

// Resets on both sides: before, so that flags and stored coins left by other tests do not count,
// and after, so that this test's own do not leak out.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_F(GameManagerTest, ModeDecidesControlsAtStart) {
  struct Case {
    const char* name;
    bool onePlayer, survival, online, useEffectBtn;
    bool buttonShown, enemyStickShown, enemyPiloted, indicatorShown;
  };
  // The second fighter is piloted in every row except two people playing, the only row where its
  // stick shows. UseEffectBtn hides the button only in one-player mode: survival shows it with the
  // flag off, and two players never get it even with the flag on.
  const Case cases[] = {
      {"one player, effect button on", true, false, false, true, true, false, true, true},
      {"one player, effect button off", true, false, false, false, false, false, true, true},
      {"online", true, false, true, true, true, false, true, true},
      {"survival, effect button off", false, true, false, false, true, false, true, true},
      {"two players, effect button on", false, false, false, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetProcessState();
    GameManager::OnePlayer = c.onePlayer;
    GameManager::Survival = c.survival;
    GameManager::OnlineMode = c.online;
    GameManager::UseEffectBtn = c.useEffectBtn;
    World world;
    FightScene scene(world);
    // Set before the first frame so that the manager has something to clear: in the two-player row
    // AiMaster must end up false although the scene said true.
    scene.enemy.steering->AiMaster = true;  // scene data of a piloted second fighter
    LogCapture log;
    scene.frames(1);

    EXPECT_EQ(GameManager::instance, scene.manager);
    EXPECT_FALSE(Vesk_AdsManager::Setting.AutoplayInterstitial);
    EXPECT_EQ(scene.effectButton->gameObject()->activeSelf(), c.buttonShown);
    // Shown or not, the button cannot be pressed yet, because no ability has been given to
    // SetButtonEffect.
    EXPECT_FALSE(scene.effectButton->interactable);
    EXPECT_EQ(scene.enemy.stick->gameObject()->activeSelf(), c.enemyStickShown);
    EXPECT_EQ(scene.enemy.steering->AiMaster, c.enemyPiloted);
    EXPECT_EQ(scene.enemy.steering->AI, c.enemyPiloted);
    EXPECT_EQ(scene.indicator->activeSelf(), c.indicatorShown);
    EXPECT_FALSE(scene.displayCoins->activeSelf());
    EXPECT_TRUE(log.contains(c.survival ? "SurvivalTrue" : "SurvivalFalse"));
    EXPECT_EQ(scene.player.bar->SurvivalModeOff, !c.survival);
    EXPECT_EQ(scene.manager->StopInstatingAi, c.survival);

    // With the frame already run this makes 101 frames, or 2.02 s, just past the delay. In the
    // two-player row the indicator was never shown and must stay hidden.
    scene.frames(100);  // the indicator goes after 2 s
    EXPECT_FALSE(scene.indicator->activeSelf());
  }
}

TEST_F(GameManagerTest, SecondManagerRemovesItself) {
  World world;
  FightScene scene(world);
  GameObject* second = world.createObject("GameManager 2");
  // Added after the scene's own manager, so the earlier one must keep the static instance and only
  // the newcomer's object is destroyed.
  second->addComponent<GameManager>();
  scene.frames(2);
  EXPECT_EQ(GameManager::instance, scene.manager);
  EXPECT_FALSE(world.isAlive(second));
}

TEST_F(GameManagerTest, ResultShowsTitleSoundAndCountsCoinsUp) {
  const Color amber(181 / 255.0f, 119 / 255.0f, 0, 1), red(1, 0, 0, 1);
  const Color blueWins = Color::hex(0x2d7ff9), redWins = Color::hex(0xf0433a);
  struct Case {
    const char* name;
    bool onePlayer, isLose;
    int wins, losses, reward;
    // The card's text and the recorded title differ even with one player: "YOU WIN" is shown while
    // "You Win" is stored.
    const char* shown;   // on the card, named as the bars name the fighters
    const char* result;  // in the record
    Color colour;
  };
  // Two people: the title names the winner in its colour; sounds and rewards as for one.
  const Case cases[] = {
      {"one player, enemy lost", true, true, 1, 0, 50, "YOU WIN", "You Win", amber},
      {"one player, player lost", true, false, 0, 1, 20, "YOU LOSE", "You Lose", red},
      {"two players, second lost: the win sound twice", false, true, 2, 0, 50, "PLAYER 1 WINS", "Blue Wins", blueWins},
      {"two players, first lost", false, false, 1, 1, 20, "PLAYER 2 WINS", "Red Wins", redWins},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetProcessState();
    GameManager::OnePlayer = c.onePlayer;
    World world;
    FightScene scene(world);
    scene.manager->FirstWinsColor = blueWins;
    scene.manager->SecondWinsColor = redWins;
    scene.frames(1);
    LogCapture log;
    // The two-player rows pass the one-player wording too, so "PLAYER 1 WINS" and "Blue Wins" must
    // be worked out from isLose and the mode, not taken from this text. isLose true means that the
    // second fighter lost.
    scene.manager->GameComplete(c.isLose ? "You Win" : "You Lose", c.isLose);

    EXPECT_TRUE(scene.completePanel->activeSelf());
    EXPECT_EQ(scene.title->text, c.shown);
    EXPECT_EQ(FightRecord::current().title, c.result);
    EXPECT_EQ(scene.title->color, c.colour);
    EXPECT_FALSE(scene.effectButton->gameObject()->activeSelf());
    EXPECT_TRUE(log.contains("Complete"));
    EXPECT_EQ(scene.plays("win"), c.wins);
    EXPECT_EQ(scene.plays("lose"), c.losses);
    // The loser disappears and the end effect plays where its head was.
    const Fighter& loser = c.isLose ? scene.enemy : scene.player;
    const Fighter& winner = c.isLose ? scene.player : scene.enemy;
    EXPECT_FALSE(loser.root->activeSelf());
    EXPECT_TRUE(winner.root->activeSelf());
    ParticleSystem* effect = nullptr;
    // The scene keeps the end effect as a template and the manager plays a copy, so whichever
    // particle system is not the template is the copy.
    for (ParticleSystem* p : world.findObjectsOfType<ParticleSystem>())
      if (p->gameObject() != scene.endEffect) effect = p;
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isPlaying());
    // The loser's root is already inactive here, but its head still has a position to compare
    // with.
    EXPECT_THAT(effect->transform()->position().xy(), NearVector(loser.head->transform()->position().xy(), 1e-4f));

    EXPECT_TRUE(scene.displayCoins->activeSelf());
    EXPECT_EQ(scene.coinsGivenText->text, "+" + std::to_string(c.reward));
    EXPECT_EQ(scene.displayCoinsText->text, "600");

    // The whole reward is stored at once; the label then counts one coin every 0.03 s
    // after a 1 s wait.
    EXPECT_EQ(scene.coins(), 600 + c.reward);
    // At 0.01 s a frame the first coin is due at 1 + 0.03 s, which is frame 103: after 102 frames
    // the label still reads 600, and one more gives 601. The next 27 frames add 27 / 3 = 9 coins,
    // making 610.
    scene.frames(102, 0.01f);
    EXPECT_EQ(scene.displayCoinsText->text, "600");
    scene.frames(1, 0.01f);
    EXPECT_EQ(scene.displayCoinsText->text, "601");
    scene.frames(27, 0.01f);
    EXPECT_EQ(scene.displayCoinsText->text, "610");
    // Three frames a coin for the whole reward is more than the rest needs: for 50 coins, 40
    // remain and take 120 of the 150 frames. The spare frames prove that the label stops at the
    // total.
    scene.frames(3 * c.reward, 0.01f);
    EXPECT_EQ(scene.displayCoinsText->text, std::to_string(600 + c.reward));
    EXPECT_EQ(scene.coins(), 600 + c.reward);
  }
}

TEST_F(GameManagerTest, TheEndEffectsCopyIsDestroyedAfterItsDelay) {
  GameManager::OnePlayer = true;
  World world;
  FightScene scene(world);
  // Shortened so that the delay falls between the two checks below: the copy is alive after 95
  // frames (1.9 s) and gone after 105 (2.1 s).
  scene.manager->EndEffectSeconds = 2;
  scene.frames(1);
  scene.manager->GameComplete("You Win", true);
  GameObject* copy = nullptr;
  for (ParticleSystem* p : world.findObjectsOfType<ParticleSystem>())
    if (p->gameObject() != scene.endEffect) copy = p->gameObject();
  ASSERT_NE(copy, nullptr);
  scene.frames(95);
  EXPECT_TRUE(world.isAlive(copy));
  scene.frames(10);
  EXPECT_FALSE(world.isAlive(copy));
  EXPECT_TRUE(world.isAlive(scene.endEffect)) << "the template stays for the next result";
}

TEST_F(GameManagerTest, ASecondEndingOfTheSameMatchChangesNothing) {
  GameManager::OnePlayer = true;
  PreferenceStore::global().setInt("AddCoins", 1000);
  World world;
  FightScene scene(world);
  scene.frames(1);
  scene.manager->GameComplete("You Win", true);
  // The opposite result, so a second payout would be visible: it would add the loser's 20 coins to
  // the 1050 and play the lose sound. The 200 frames (4 s) outlast the coin count, which needs 1 +
  // 50 * 0.03 = 2.5 s.
  scene.manager->GameComplete("You Lose", false);
  scene.frames(200);
  EXPECT_EQ(scene.coins(), 1050);
  EXPECT_EQ(world.audio().playCount("lose"), 0);
}

TEST_F(GameManagerTest, OnlineResultAddsCoinsWithTheCounterHidden) {
  GameManager::OnePlayer = GameManager::OnlineMode = true;
  PreferenceStore::global().setInt("AddCoins", 1000);
  World world;
  FightScene scene(world);
  scene.frames(1);
  scene.manager->GameComplete("You Win", true);
  scene.frames(10);
  EXPECT_FALSE(scene.displayCoins->activeSelf());
  // Together with the 10 frames before, 3.4 s pass, longer than the 2.5 s a visible count of 50
  // coins would take, so the counter has no later moment left to appear.
  scene.frames(160);
  EXPECT_FALSE(scene.displayCoins->activeSelf());
  EXPECT_EQ(scene.coins(), 1050);
}

TEST_F(GameManagerTest, SurvivalEndKeepsTheBestKillCountAndPauses) {
  struct Case {
    int kills, storedBest;
    const char* score;
    const char* best;
    int bestAfter;
  };
  // A new best (7 over 5), a run below the best (3 under 5, which leaves 5 stored) and an equal
  // score of zero, where the best stays 0.
  const Case cases[] = {
      {7, 5, "SCORE : 7", "BEST SCORE : 7", 7},
      {3, 5, "SCORE : 3", "BEST SCORE : 5", 5},
      {0, 0, "SCORE : 0", "BEST SCORE : 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    resetProcessState();
    GameManager::Survival = true;
    PreferenceStore::global().setInt("HighestEnemyKill", c.storedBest);
    World world;
    FightScene scene(world);
    scene.frames(1);
    scene.manager->SetEnemyKillCount(c.kills);
    EXPECT_EQ(scene.killCount->text, std::to_string(c.kills));

    scene.manager->SurvivalComplete();
    EXPECT_TRUE(scene.survivalPanel->activeSelf());
    EXPECT_EQ(scene.currentKill->text, c.score);
    EXPECT_EQ(scene.bestKills->text, c.best);
    EXPECT_EQ(PreferenceStore::global().getInt("HighestEnemyKill", -1), c.bestAfter);
    // The same total for 7, 3 and 0 kills, so the reward for a survival run does not depend on the
    // kills.
    EXPECT_EQ(scene.coins(), 750);
    // The flag is true while a survival run is going, as the start-up test shows; ending the run
    // clears it and a revive sets it again.
    EXPECT_FALSE(scene.manager->StopInstatingAi);
    EXPECT_EQ(world.time().timeScale, 0);
  }
}

// Replaces PlayerRevive with a counter, so the tests can tell whether the manager reached its
// survival handler without running a real revival.
class RecordingSurvival : public SurvivalModeController {
 public:
  int revives = 0;
  void PlayerRevive() override { ++revives; }
};

TEST_F(GameManagerTest, ReviveNeedsAWatchedRewardedAdvert) {
  GameManager::Survival = true;
  World world;
  {
    // Without an advert layer nothing comes back.
    FightScene scene(world);
    RecordingSurvival survival;
    scene.manager->SetSurvivalModeHandler(&survival);
    scene.frames(1);
    // No test code calls SurvivalComplete here: zero health on the player's bar, followed by one
    // frame, is what brings up the survival panel.
    scene.player.bar->setHp(0);
    scene.frames(1);
    scene.manager->Revive();
    scene.frames(5);
    EXPECT_EQ(survival.revives, 0);
    EXPECT_TRUE(scene.survivalPanel->activeSelf());
  }
}

TEST_F(GameManagerTest, ReviveShowsARewardedAdvertAndPaysOnlyWhenWatched) {
  GameManager::Survival = true;
  World world;
  AdsRun ads(world);
  ASSERT_TRUE(ads.untilReady());
  FightScene scene(world);
  RecordingSurvival survival;
  scene.manager->SetSurvivalModeHandler(&survival);
  scene.frames(1);
  scene.player.bar->setHp(0);
  scene.frames(1);
  ASSERT_TRUE(scene.survivalPanel->activeSelf());
  ASSERT_EQ(world.time().timeScale, 0);

  scene.manager->Revive();
  ASSERT_TRUE(ads.sdk->fullScreenAd());
  EXPECT_EQ(ads.sdk->fullScreenAd()->kind, DesktopAdSdk::Kind::Rewarded);
  EXPECT_TRUE(ads.recorded("ShownRewardedRevive_SurvivalMode"));
  // Waits just until the close button may be pressed, which is still short of rewardedSeconds.
  // Closing now must bring no reward, and the run must stay paused with its panel up.
  ads.seconds(ads.sdk->options().closeButtonAfter + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());  // closed before the countdown ends
  ads.seconds(2);
  EXPECT_TRUE(scene.survivalPanel->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0) << "the run went on under its result";
  EXPECT_EQ(survival.revives, 0);

  // The first advert has been used up, so another must be ready before the second request.
  ASSERT_TRUE(ads.untilReady());
  scene.manager->Revive();
  // This time the countdown runs out before closing, so the revive goes through: time runs again,
  // the bar is full and released, and the handler is called exactly once.
  ads.seconds(ads.sdk->options().rewardedSeconds + 0.1);
  ASSERT_TRUE(ads.sdk->pressClose());
  ads.seconds(2);
  EXPECT_FALSE(scene.survivalPanel->activeSelf());
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(scene.player.bar->Hp, 1);
  EXPECT_FALSE(scene.player.bar->STOP);
  EXPECT_EQ(survival.revives, 1);
  EXPECT_TRUE(scene.manager->StopInstatingAi);
}

TEST_F(GameManagerTest, EffectButtonRunsEveryAbilityOnceThenBlocksForTwoSeconds) {
  GameManager::OnePlayer = GameManager::UseEffectBtn = true;
  World world;
  FightScene scene(world);
  scene.frames(1);
  int first = 0, second = 0;
  auto iconA = std::make_shared<Sprite>("a"), iconB = std::make_shared<Sprite>("b");
  scene.manager->SetButtonEffect([&] { ++first; }, iconA);
  // A second call adds an ability without replacing the first, but the button has one icon, so the
  // last one given is shown.
  scene.manager->SetButtonEffect([&] { ++second; }, iconB);
  EXPECT_TRUE(scene.effectButton->interactable);
  EXPECT_EQ(scene.effectIcon->sprite, iconB);

  scene.tapEffectButton();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(scene.effectButton->interactable);
  EXPECT_NEAR(scene.effectFill->fillAmount, 1, 0.05f);
  scene.frames(50);  // 1 s: the fill is running down
  EXPECT_GT(scene.effectFill->fillAmount, 0.01f);
  EXPECT_LT(scene.effectFill->fillAmount, 0.99f);

  // A tap during the block must run nothing, so the counts stay at 1.
  scene.tapEffectButton();
  EXPECT_EQ(first, 1);
  scene.frames(40);  // 1.86 s after the click
  EXPECT_FALSE(scene.effectButton->interactable);
  // Takes the time since the click from 1.86 s to about 2.06 s, past the two-second block.
  scene.frames(10);
  EXPECT_TRUE(scene.effectButton->interactable);
  EXPECT_FLOAT_EQ(scene.effectFill->fillAmount, 0);

  // The abilities stay registered after a use: both run again without another SetButtonEffect
  // call.
  scene.tapEffectButton();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
}

TEST_F(GameManagerTest, AiColourIndexPicksAnyOfTheBodyColours) {
  World world;
  FightScene scene(world);
  scene.manager->BodyColor = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
  std::set<int> seen;
  // The argument is 0 on every call, yet all three indexes must turn up, so it does not fix the
  // result. If the draws are even, the chance that 200 of them miss an index is about 3 *
  // (2/3)^200, which is negligible.
  for (int i = 0; i < 200; ++i) {
    scene.manager->SetAiColorIndex(0);
    seen.insert(scene.manager->AiColorIndex());
    EXPECT_EQ(scene.manager->GetBodyColor(), scene.manager->BodyColor[scene.manager->AiColorIndex()]);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

}  // namespace
