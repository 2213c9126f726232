// A player's first days, through the real program and a UI script: the first start's
// control choice, a fight and back, the daily reward, the settings; then a later run on
// the next day. What was chosen and earned is read back from the stored progress.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "scenes/ShopPrices.h"

namespace {

class MenuJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/stickfight-journey-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Plays the script headless; returns the JSON line and sets the exit status.
  nlohmann::json play(const std::string& script, const std::string& extra, int& code) {
    const std::string file = dir + "/script.txt";
    std::ofstream(file) << script;
    const std::string command = std::string(std::getenv("STICKFIGHT_BIN")) + " --headless --seed 3 --seconds 300 " +
                                "--data-dir " + dir + " --ui-script " + file + " " + extra + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return nlohmann::json::parse(out, nullptr, false);
  }

  std::string dir;
};

TEST_F(MenuJourneyTest, FirstStartFightDailyRewardAndSettingsAreRememberedAndTheNextDayPaysDayTwo) {
  int code = -1;
  nlohmann::json line = play(
      "wait-scene MainMenu\n"
      "press ControlJoystickOnly\n"
      "press ControlOk\n"
      "press \"1 PLAYER\"\n"
      "wait-for PLAY\n"
      "press PLAY\n"
      "wait-scene GamePlayNew\n"
      "wait 1\n"
      "press pauseBtn\n"
      "press MENU\n"
      "wait-scene MainMenu\n"
      "press DailyReward\n"
      "wait 0.4\n"
      "press Day1\n"
      "wait 0.4\n"
      "expect GivenText \"YOU RECEIVED 50 COINS TODAY\"\n"
      "press GivenOk\n"
      "expect UserCoins 650\n"
      "press Settings\n"
      "wait 0.4\n"
      "press SoundSwitch\n"
      "press MusicSwitch\n"
      "key Escape\n"
      "wait 0.2\n",
      "", code);
  ASSERT_EQ(code, 0) << line.dump();
  {
    PreferenceStore store(dir);
    EXPECT_EQ(store.getInt("UseBtn", -1), 10);
    EXPECT_EQ(store.getInt("Sound", -1), 1);
    EXPECT_EQ(store.getInt("Music", -1), 1);
    EXPECT_EQ(store.getInt("AddCoins", -1), 650);
    EXPECT_EQ(store.getInt("SetRewardDay", -1), 1);
    EXPECT_EQ(store.getInt("LastReward", -1), 1);
  }

  // The same day again: nothing to claim. A day later: day 2, and no control question.
  line = play("wait-scene MainMenu\npress DailyReward\nwait 0.4\npress Day2\n", "", code);
  EXPECT_EQ(code, 3) << "day 2 must not be claimable on day 1";
  line = play(
      "wait-scene MainMenu\n"
      "press DailyReward\n"
      "wait 0.4\n"
      "press Day2\n"
      "wait 0.4\n"
      "expect GivenText \"YOU RECEIVED 75 COINS TODAY\"\n",
      "--reward-days-later 1", code);
  ASSERT_EQ(code, 0) << line.dump();
  PreferenceStore store(dir);
  EXPECT_EQ(store.getInt("AddCoins", -1), 725);
  EXPECT_EQ(store.getInt("LastReward", -1), 2);
  EXPECT_EQ(store.getInt("UseBtn", -1), 10);
}

TEST_F(MenuJourneyTest, AWeaponAndASkinBoughtInTheMenuFightOnTheChosenArenaAndStayBought) {
  int code = -1;
  // The starting coins buy the hammer and the scarf; the map chooser steps to the third arena.
  nlohmann::json line = play(
      "wait-scene MainMenu\n"
      "press ControlOk\n"
      "press \"1 PLAYER\"\n"
      "wait-for PLAY\n"
      "press PlayerSkin2\n"
      "press BuyItem\n"
      "press WeaponsTab\n"
      "press PlayerWeapon1\n"
      "press BuyItem\n"
      "press MapRight\n"
      "press MapRight\n"
      "press MapRight\n"
      "wait 0.6\n"
      "press PLAY\n"
      "wait-scene GamePlayNew\n"
      "wait 1\n",
      "", code);
  ASSERT_EQ(code, 0) << line.dump();
  EXPECT_EQ(line["first_weapon"], "Hammer");
  EXPECT_EQ(line["second_weapon"], "Sword");
  EXPECT_EQ(line["first_skin"], 2);
  EXPECT_EQ(line["second_skin"], 0);
  EXPECT_EQ(line["arena"], "Map 3");
  EXPECT_EQ(line["coins"], 200);

  // Next run: owned, so a tap chooses each and play is on at once.
  line = play(
      "wait-scene MainMenu\n"
      "press \"1 PLAYER\"\n"
      "wait-for PLAY\n"
      "press PlayerSkin2\n"
      "press WeaponsTab\n"
      "press PlayerWeapon1\n"
      "press PLAY\n"
      "wait-scene GamePlayNew\n"
      "wait 1\n",
      "", code);
  ASSERT_EQ(code, 0) << line.dump();
  EXPECT_EQ(line["first_weapon"], "Hammer");
  EXPECT_EQ(line["first_skin"], 2);
  EXPECT_EQ(line["coins"], 200);
}

// A fresh player spends the starting coins on the knight, so the scarf is out of reach; the
// coins of five fights buy it, the next fight wears it, and after a restart both are owned.
TEST_F(MenuJourneyTest, CoinsEarnedInFightsBuyASkinThatWasOutOfReachAndTheNextFightWearsIt) {
  constexpr int kKnight = 12, kScarf = 2, kFights = 5;
  auto fightAndBack = [](int visit) {
    return std::string(
               "press PLAY\n"
               "wait-scene GamePlayNew\n"
               "wait-for Home 150\n"
               "wait 3\n"
               "press Home\n"
               "wait-scene MainMenu\n"
               "wait 1\n") +
           (visit == 3 ? "press RateLater\n" : "") +  // the menu asks on its third showing
           "press \"1 PLAYER\"\n"
           "wait-for PLAY\n";
  };
  std::string script =
      "wait-scene MainMenu\n"
      "press ControlOk\n"
      "press \"1 PLAYER\"\n"
      "wait-for PLAY\n"
      "press PlayerSkin" + std::to_string(kKnight) + "\n"
      "press BuyItem\n"
      "wait 2\n"
      "expect UserCoins 0\n"
      "press PlayerSkin" + std::to_string(kScarf) + "\n"
      "list\n"
      "press PlayerSkin0\n";
  for (int fight = 1; fight <= kFights; ++fight) script += fightAndBack(fight + 1);
  script +=
      "press PlayerSkin" + std::to_string(kScarf) + "\n"
      "list\n"
      "press BuyItem\n"
      "wait 2\n"
      "press PLAY\n"
      "wait-scene GamePlayNew\n"
      "wait-for Home 150\n"
      "wait 3\n";
  int code = -1;
  nlohmann::json line = play(script, "", code);
  ASSERT_EQ(code, 0) << line.dump();
  auto offers = [&](int list) {
    std::string names;
    for (const auto& b : line["ui_script"]["lists"][list]["buttons"])
      if (b["name"] == "BuyItem" || b["name"] == "WatchAdItem") names += b["name"].get<std::string>() + " ";
    return names;
  };
  EXPECT_EQ(offers(0), "WatchAdItem ") << "no coins left: only the advert";
  EXPECT_EQ(offers(1), "BuyItem WatchAdItem ");
  const nlohmann::json& results = line["results"];
  ASSERT_EQ(results.size(), kFights + 1u);
  int earned = 0;
  for (int i = 0; i < kFights; ++i) {
    EXPECT_EQ(results[i]["first_skin"], 0);
    earned += results[i]["winner"] == "first" ? 50 : 20;
  }
  ASSERT_GE(earned, kSkinPrices[kScarf]);
  EXPECT_EQ(results[kFights]["first_skin"], kScarf);
  const int last = results[kFights]["winner"] == "first" ? 50 : 20;
  EXPECT_EQ(line["coins"], earned - kSkinPrices[kScarf] + last);

  line = play(
      "wait-scene MainMenu\n"
      "press \"1 PLAYER\"\n"
      "wait-for PLAY\n"
      "press PlayerSkin" + std::to_string(kKnight) + "\n"
      "press PLAY\n"
      "wait-scene GamePlayNew\n"
      "wait 1\n",
      "", code);
  ASSERT_EQ(code, 0) << line.dump();
  EXPECT_EQ(line["first_skin"], kKnight);
  PreferenceStore store(dir);
  EXPECT_EQ(store.getInt("SkinType" + std::to_string(kScarf) + "PlayerSkinTrue", 0), 1);
}

}  // namespace
