// The seven-day reward's timing on an injected clock: a day opens 24 hours after the
// last claim, a clock set back never opens one early, and a full streak waits for its reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "menus/DailyRewards.h"

namespace {

constexpr std::int64_t kDay = DailyRewards::kSecondsPerDay;

class DailyRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The component keeps its streak in the global store, so each test starts from an empty one.
    PreferenceStore::global().openInMemory();
    rewards = world.createObject("DailyRewards")->addComponent<DailyRewards>();
    // Time moves only when a test changes now, so days pass at once and a boundary can be hit to
    // the second.
    rewards->clock = [this] { return now; };
    rewards->addClaimListener([this](int day) { heard.push_back(day); });
  }
  World world;
  DailyRewards* rewards = nullptr;
  std::int64_t now = 1'800'000'000;
  std::vector<int> heard;
};

TEST_F(DailyRewardsTest, EachDayOpensTwentyFourHoursAfterTheLastClaim) {
  EXPECT_TRUE(rewards->IsRewardAvailable());
  ASSERT_TRUE(rewards->ClaimPrize());
  EXPECT_EQ(heard, (std::vector<int>{1}));
  EXPECT_EQ(rewards->GetLastReward(), 1);
  EXPECT_FALSE(rewards->IsRewardAvailable());
  EXPECT_EQ(rewards->TimeLeftText(), "24 : 00 : 00");

  // 61 seconds remain, enough to show in both the minutes and the seconds field.
  now += kDay - 61;
  EXPECT_FALSE(rewards->IsRewardAvailable());
  EXPECT_EQ(rewards->TimeLeftText(), "00 : 01 : 01");
  // The boundary itself counts as open: exactly one day after the claim the reward can be taken.
  now += 61;
  EXPECT_TRUE(rewards->IsRewardAvailable());
  EXPECT_EQ(rewards->TimeLeftText(), "00 : 00 : 00");
  ASSERT_TRUE(rewards->ClaimPrize());
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, AClockSetBackNeverOpensADayEarly) {
  ASSERT_TRUE(rewards->ClaimPrize());
  now -= 3 * kDay;
  EXPECT_FALSE(rewards->IsRewardAvailable());
  // The wait runs until the last claim plus one day. A clock three days behind that claim
  // therefore has 3 + 1 = 4 days to go.
  EXPECT_EQ(rewards->SecondsUntilNextReward(), 4 * kDay);
  now += 4 * kDay - 1;
  EXPECT_FALSE(rewards->IsRewardAvailable());
  now += 1;
  EXPECT_TRUE(rewards->IsRewardAvailable());
}

TEST_F(DailyRewardsTest, AFullStreakOffersNothingUntilItIsResetAndAClaimOfNothingRecordsNothing) {
  // The clock also advances after the final claim, so time is no longer what holds the next reward
  // back.
  for (int day = 1; day <= DailyRewards::kDays; ++day, now += kDay) ASSERT_TRUE(rewards->ClaimPrize()) << day;
  EXPECT_EQ(rewards->GetLastReward(), DailyRewards::kDays);
  EXPECT_TRUE(rewards->IsNextDayDue());
  EXPECT_FALSE(rewards->IsRewardAvailable());

  LogCapture log;
  // The clock now stands a day past the stored time, so a refused claim that still wrote its time
  // would change this text.
  const std::string lastTime = PreferenceStore::global().getString("LastRewardTime");
  EXPECT_FALSE(rewards->ClaimPrize());
  EXPECT_TRUE(log.contains("no reward is available"));
  EXPECT_EQ(PreferenceStore::global().getString("LastRewardTime"), lastTime);
  // The refused claim must not reach the listeners either.
  EXPECT_EQ(heard.size(), static_cast<size_t>(DailyRewards::kDays));

  // After the reset the streak starts again at day 1, and the claim succeeds without moving the
  // clock.
  rewards->Reset();
  EXPECT_EQ(rewards->GetLastReward(), 0);
  ASSERT_TRUE(rewards->ClaimPrize());
  EXPECT_EQ(heard.back(), 1);
}

TEST_F(DailyRewardsTest, TimingLivesInTheStoreUnderTheInstancesOwnKeys) {
  // The number selects the keys, so it is set before the first claim; 0, the number used by the
  // other tests, adds no suffix.
  rewards->instanceNumber = 2;
  ASSERT_TRUE(rewards->ClaimPrize());
  PreferenceStore& store = PreferenceStore::global();
  EXPECT_EQ(store.getInt("LastReward_2"), 1);
  EXPECT_EQ(store.getString("LastRewardTime_2"), std::to_string(now));
  EXPECT_FALSE(store.hasKey("LastReward"));

  // Another component on the same keys (the next menu visit) sees the same streak.
  auto* again = world.createObject("Again")->addComponent<DailyRewards>();
  again->instanceNumber = 2;
  again->clock = [this] { return now; };
  EXPECT_EQ(again->GetLastReward(), 1);
  EXPECT_FALSE(again->IsRewardAvailable());
  // A damaged time reads as no claim at all rather than a wait that never ends.
  store.setString("LastRewardTime_2", "yesterday");
  EXPECT_TRUE(again->IsRewardAvailable());
}

}  // namespace
