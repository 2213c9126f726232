/*
 * Decides when the next daily reward may be claimed and records each claim's time and day in the
 * preference store. Availability and the countdown both compare now(), the clock plus a stored
 * debug offset, with the last claim time. ClaimPrize() checks availability, writes the new time
 * and day, then calls the registered listeners, so a listener that pays the prize has to be added
 * beforehand.
 */
#include "menus/DailyRewards.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "keys/ProgressKeys.h"

namespace {
// Accepts only a number that fills the whole text. For "12a" it returns false with out already set
// to 12, so out must not be used after a failure.
bool parseSeconds(const std::string& text, std::int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::string DailyRewards::key(const std::string& base) const {
  return ProgressKeys::DailyRewardKey(base, instanceNumber);
}

namespace {
std::int64_t storedDebugSeconds(const std::string& key) {
  std::int64_t seconds = 0;
  return parseSeconds(PreferenceStore::global().getString(key), seconds) ? seconds : 0;
}
}  // namespace

std::int64_t DailyRewards::debugSeconds() const { return storedDebugSeconds(key(ProgressKeys::DebugTime)); }

void DailyRewards::setDebugSeconds(std::int64_t seconds) {
  PreferenceStore::global().setString(key(ProgressKeys::DebugTime), std::to_string(seconds));
}

// Adds to the stored offset, where setDebugSeconds() replaces it: two shifts of 3600 move the
// clock two hours ahead.
void DailyRewards::ShiftDebugClock(std::int64_t seconds, int instanceNumber) {
  const std::string debugKey = ProgressKeys::DailyRewardKey(ProgressKeys::DebugTime, instanceNumber);
  PreferenceStore::global().setString(debugKey, std::to_string(storedDebugSeconds(debugKey) + seconds));
}

std::int64_t DailyRewards::now() const {
  std::int64_t utc = clock ? clock()
                           : std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
  // The offset also goes into the stored claim time, so lowering it after a claim lengthens the
  // wait.
  return utc + debugSeconds();
}

bool DailyRewards::lastClaimTime(std::int64_t& out) const {
  const std::string stored = PreferenceStore::global().getString(key(ProgressKeys::LastRewardTime));
  if (stored.empty()) return false;
  if (parseSeconds(stored, out)) return true;
  Log::warning("Daily reward: unreadable last claim time '" + stored + "', treated as no claim");
  return false;
}

int DailyRewards::GetLastReward() const {
  return std::clamp(PreferenceStore::global().getInt(key(ProgressKeys::LastReward), 0), 0, kDays);
}

std::int64_t DailyRewards::SecondsUntilNextReward() const {
  std::int64_t last = 0;
  if (!lastClaimTime(last)) return 0;
  // A clock set back makes the wait longer, never shorter.
  return std::max<std::int64_t>(0, last + kSecondsPerDay - now());
}

bool DailyRewards::IsNextDayDue() const {
  std::int64_t last = 0;
  if (!lastClaimTime(last)) return true;
  // A full day must have passed since the claim; a change of date is not enough. A clock set back
  // makes the difference negative, so the day is not due.
  return now() - last >= kSecondsPerDay;
}

// Once the last day is claimed, nothing is available until Reset(), however much time passes.
bool DailyRewards::IsRewardAvailable() const { return GetLastReward() < kDays && IsNextDayDue(); }

std::string DailyRewards::FormatTimeLeft(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(0, seconds);
  char text[48];
  // Hours are not wrapped into days: 90061 seconds gives "25 : 01 : 01".
  std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string DailyRewards::TimeLeftText() const { return FormatTimeLeft(SecondsUntilNextReward()); }

bool DailyRewards::ClaimPrize() {
  if (!IsRewardAvailable()) {
    Log::error("Daily reward: no reward is available to claim now");
    return false;
  }
  const int day = GetLastReward() + 1;
  PreferenceStore& store = PreferenceStore::global();
  // The claim's time, its day and whatever the listeners store for it (the coins) reach
  // the file together: a day is never marked claimed without its prize.
  PreferenceStore::Batch claim(store);
  store.setString(key(ProgressKeys::LastRewardTime), std::to_string(now()));
  store.setInt(key(ProgressKeys::LastReward), day);
  // Listeners may add or remove listeners.
  std::vector<ClaimListener> snapshot;
  // Looping over copies means a listener removed during the round is still called, and one added
  // waits for the next claim.
  for (auto& [id, listener] : listeners_) snapshot.push_back(listener);
  for (auto& listener : snapshot) listener(day);
  return true;
}

// Only the day returns to 0. The last claim time stays, so a reset does not cut the current wait
// short.
void DailyRewards::Reset() { PreferenceStore::global().setInt(key(ProgressKeys::LastReward), 0); }

int DailyRewards::addClaimListener(ClaimListener listener) {
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void DailyRewards::removeClaimListener(int id) { listeners_.erase(id); }
