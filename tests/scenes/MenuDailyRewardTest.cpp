// The menu's seven-day reward over simulated days: the day buttons, the coins of a
// claim and the reward-received panel, the count-down, the end of a streak.
#include <cstdint>

#include "engine/ui/Button.h"
#include "menus/DailyRewardManager.h"
#include "menus/DailyRewards.h"
#include "scenes/MenuSceneFixture.h"

namespace {

constexpr std::int64_t kDay = DailyRewards::kSecondsPerDay;
const int kCoins[] = {50, 75, 100, 150, 200, 300, 500};

class MenuDailyRewardTest : public MenuSceneFixture {
 protected:
  // The menu with the reward's clock on the test's.
  void openMenuAt() {
    openPlainMenu();
    auto timings = world.findObjectsOfType<DailyRewards>(true);
    ASSERT_EQ(timings.size(), 1u);
    timings[0]->clock = [this] { return now; };
    auto managers = world.findObjectsOfType<DailyRewardManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    days = managers[0];
  }
  Button* day(int i) const { return days->claimRewardButtons.at(i); }
  std::string label(int i) const { return day(i)->transform()->child(0)->gameObject()->getComponent<Text>()->text; }
  bool claimed(int i) const { return days->claimedImg.at(i)->activeSelf(); }

  std::int64_t now = 1'800'000'000;
  DailyRewardManager* days = nullptr;
};

TEST_F(MenuDailyRewardTest, TheFirstDayPaysOnceShowsTheCoinsAndArmsTheNextDaysCountDown) {
  openMenuAt();
  ASSERT_TRUE(press("DailyReward"));
  EXPECT_TRUE(day(0)->interactable);
  EXPECT_EQ(label(0), "CLAIM");
  // The next day opens a full day after the claim, the later ones a day after each other.
  const char* later[DailyRewards::kDays] = {"", "24 : 00 : 00", "+1 DAY", "+2 DAYS", "+3 DAYS", "+4 DAYS", "+5 DAYS"};
  for (int i = 1; i < DailyRewards::kDays; ++i) {
    EXPECT_FALSE(day(i)->interactable) << i;
    EXPECT_EQ(label(i), later[i]) << i;
  }

  ASSERT_TRUE(press("Day1"));
  EXPECT_EQ(MainMenuController::UserCoins(), 650);
  EXPECT_EQ(text("UserCoins"), "650");
  EXPECT_TRUE(shown("DailyRewardGivenPanel"));
  EXPECT_FALSE(shown("DailyRewardPanel"));
  EXPECT_EQ(text("GivenText"), "YOU RECEIVED 50 COINS TODAY");
  EXPECT_EQ(stored("SetRewardDay"), 1);
  EXPECT_EQ(label(0), "CLAIMED");
  EXPECT_TRUE(claimed(0));
  EXPECT_FALSE(day(0)->interactable);

  // The next day's label counts down; nothing can be claimed before it is due.
  now += 3600 + 30;
  press("GivenOk");
  press("DailyReward");
  EXPECT_EQ(label(1), "22 : 59 : 30");
  EXPECT_EQ(label(2), "+1 DAY");
  EXPECT_EQ(label(6), "+5 DAYS");
  EXPECT_FALSE(day(1)->interactable);
  days->AddClaimRewardBtn(1);
  EXPECT_EQ(MainMenuController::UserCoins(), 650);
  EXPECT_FALSE(claimed(1));
}

TEST_F(MenuDailyRewardTest, SevenDaysAcrossMenuVisitsThenTheStreakStartsAgain) {
  int coins = 600;
  for (int d = 0; d < DailyRewards::kDays; ++d, now += kDay) {
    SCOPED_TRACE(d);
    openMenuAt();
    ASSERT_TRUE(press("DailyReward"));
    for (int i = 0; i < d; ++i) EXPECT_EQ(label(i), "CLAIMED");
    ASSERT_TRUE(day(d)->interactable);
    ASSERT_TRUE(press("Day" + std::to_string(d + 1)));
    coins += kCoins[d];
    EXPECT_EQ(MainMenuController::UserCoins(), coins);
    press("GivenOk");
  }
  EXPECT_EQ(stored("SetRewardDay"), 0);

  // Within the day after the last claim: all seven claimed; the next opening starts over.
  now -= kDay / 2;
  openMenuAt();
  press("DailyReward");
  for (int i = 0; i < DailyRewards::kDays; ++i) {
    EXPECT_EQ(label(i), "CLAIMED") << i;
    EXPECT_FALSE(day(i)->interactable) << i;
  }
  press("Close");
  press("DailyReward");
  EXPECT_FALSE(claimed(0));
  EXPECT_FALSE(day(0)->interactable);
  EXPECT_EQ(label(0), "12 : 00 : 00");

  now += kDay / 2;
  openMenuAt();
  press("DailyReward");
  ASSERT_TRUE(day(0)->interactable);
  press("Day1");
  EXPECT_EQ(MainMenuController::UserCoins(), coins + kCoins[0]);
}

// A full streak whose next day is already due starts over at the very first opening: the
// player who comes back days later is not shown seven claimed days first.
TEST_F(MenuDailyRewardTest, AFullStreakStartsAgainAtTheFirstOpeningOnceTheNextDayIsDue) {
  for (int d = 0; d < DailyRewards::kDays; ++d, now += kDay) {
    openMenuAt();
    ASSERT_TRUE(press("DailyReward"));
    ASSERT_TRUE(press("Day" + std::to_string(d + 1)));
    press("GivenOk");
  }
  const int coins = MainMenuController::UserCoins();
  now += kDay;  // two days after the seventh claim
  openMenuAt();
  ASSERT_TRUE(press("DailyReward"));
  EXPECT_FALSE(claimed(0));
  ASSERT_TRUE(day(0)->interactable);
  EXPECT_EQ(label(0), "CLAIM");
  ASSERT_TRUE(press("Day1"));
  EXPECT_EQ(MainMenuController::UserCoins(), coins + kCoins[0]);
  EXPECT_EQ(stored("LastReward"), 1);
}

}  // namespace
