#pragma once
// The seven-day reward's timing: how many days of the streak are claimed, whether the
// next one may be claimed, the claim itself and the streak's reset. The next day opens
// 24 hours after the last claim, measured between stored UTC times, so setting the
// device's clock back never opens a day early (and its count-down shows the real wait).
//
// Stored keys (each with "_" and the instance number appended when it is not 0):
// "LastReward" the days claimed (int), "LastRewardTime" the UTC second of the last claim
// (decimal string), "DebugTime" seconds added to the clock to try later days (decimal
// string; 0 when absent).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

class DailyRewards : public ComponentOf<DailyRewards> {
 public:
  using Clock = std::function<std::int64_t()>;  // UTC seconds since 1970
  using ClaimListener = std::function<void(int day)>;

  static constexpr int kDays = 7;
  static constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

  int instanceNumber = 0;
  // The system clock when left empty; tests set their own.
  Clock clock;

  // Days claimed in the current streak, 0 to kDays.
  int GetLastReward() const;
  // True when the next day of the streak may be claimed now.
  bool IsRewardAvailable() const;
  // True when a day has passed since the last claim (or nothing was ever claimed),
  // whether or not the streak has a day left.
  bool IsNextDayDue() const;
  // Seconds until the next day opens; 0 once it is due.
  std::int64_t SecondsUntilNextReward() const;
  // "HH : MM : SS" of the time left.
  std::string TimeLeftText() const;

  // Records the claim of the available day and then tells the listeners its number
  // (1 for the first day), all in one store transaction: what a listener stores for the
  // claim lands with it or not at all. With no day available it records nothing, logs an
  // error and returns false.
  bool ClaimPrize();
  // Starts the streak again from day 1; the 24 hours since the last claim still hold.
  void Reset();

  int addClaimListener(ClaimListener listener);
  void removeClaimListener(int id);

  // Seconds added to the clock, kept in the store ("DebugTime").
  std::int64_t debugSeconds() const;
  void setDebugSeconds(std::int64_t seconds);
  // Moves the stored debug clock of that instance on by this many seconds (trying later days).
  static void ShiftDebugClock(std::int64_t seconds, int instanceNumber = 0);
  std::int64_t now() const;

  static std::string FormatTimeLeft(std::int64_t seconds);

 private:
  std::string key(const std::string& base) const;
  // The stored time of the last claim; false when there is none (or it is unreadable).
  bool lastClaimTime(std::int64_t& out) const;

  std::map<int, ClaimListener> listeners_;
  int nextListener_ = 1;
};
