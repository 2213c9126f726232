// The real program ends at any moment after a fight's result: killed with SIGKILL, or
// stopped by its --seconds limit during the coin count-up. The store must always open
// whole, holding exactly the balance before the fight plus its reward.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/EventOutbox.h"
#include "engine/platform/PreferenceStore.h"
#include "menus/MenusTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSeed = "3";  // a seed whose duel ends with a result in time
constexpr int kStartCoins = 1000;
constexpr int kKills = 8;

pid_t launch(const char* bin, const std::string& dataDir, const std::string& seconds = "300",
             int stdoutFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (stdoutFd >= 0)
      dup2(stdoutFd, STDOUT_FILENO);
    else
      freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(bin, bin, "--headless", "--scene", "GamePlayNew", "--bot", "fight", "--seed", kSeed, "--data-dir",
          dataDir.c_str(), "--seconds", seconds.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Runs to the end and hands back the program's JSON line.
nlohmann::json runToEnd(const char* bin, const std::string& dataDir, const std::string& seconds) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = launch(bin, dataDir, seconds, out[1]);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return nlohmann::json::parse(text, nullptr, false);
}

// Reads the balance straight from the file while the program runs; -1 while busy.
class BalanceProbe {
 public:
  explicit BalanceProbe(const std::string& file) {
    // Read-write only so that it may join the program's journal; it never writes.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    sqlite3_busy_timeout(db_, 50);
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = 'AddCoins'", -1, &query_, nullptr);
  }
  ~BalanceProbe() {
    sqlite3_finalize(query_);
    sqlite3_close(db_);
  }
  int read() {
    if (!query_) return -1;
    int value = -1;
    if (sqlite3_step(query_) == SQLITE_ROW) value = sqlite3_column_int(query_, 0);
    sqlite3_reset(query_);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* query_ = nullptr;
};

std::string integrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result;
}

int storedBalance(const std::string& dir) {
  PreferenceStore store;
  if (!store.open(dir)) return -1;
  return store.getInt("AddCoins", -1);
}

// Files other than the two databases (the store and the analytics outbox), their journals
// and the debug log: a damaged store is moved aside.
std::vector<std::string> strayFiles(const std::string& dir) {
  auto database = [](const std::string& name, const std::string& file) {
    return name == file || name == file + "-wal" || name == file + "-shm";
  };
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The fights' recordings have their own folder.
    if (!database(name, PreferenceStore::kFileName) && !database(name, EventOutbox::kFileName) && name != "debug.log" &&
        name != "replays")
      out.push_back(name);
  }
  return out;
}

// The program under test: $STICKFIGHT_BIN, or the one built beside this test program.
std::string programPath() {
  if (const char* bin = std::getenv("STICKFIGHT_BIN"); bin && *bin) return bin;
  std::error_code ec;
  const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "stickfight";
  return !ec && std::filesystem::exists(beside) ? beside.string() : std::string();
}

class CoinKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = programPath();
    if (program.empty()) GTEST_SKIP() << "no stickfight program: set STICKFIGHT_BIN";
    Log::setEcho(false);
    PreferenceStore store;
    ASSERT_TRUE(store.open(dir.path));
    store.setInt("AddCoins", kStartCoins);
  }
  void TearDown() override { Log::setEcho(true); }
  std::string program;
  TempDataDir dir;
};

TEST_F(CoinKillTest, KilledAtAnyMomentAfterTheResultTheStoreHoldsTheWholeReward) {
  const char* bin = program.c_str();
  // A whole run first: the reward, and how long the program runs on after it.
  const pid_t whole = launch(bin, dir.path);
  ASSERT_GT(whole, 0);
  Clock::time_point rewarded{};
  {
    BalanceProbe probe(dir.file());
    int status = 0;
    while (waitpid(whole, &status, WNOHANG) == 0)
      if (rewarded == Clock::time_point{} && probe.read() > kStartCoins) rewarded = Clock::now();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  ASSERT_NE(rewarded, Clock::time_point{}) << "the probe never saw the reward";
  const auto afterResult = std::max(Clock::now() - rewarded, Clock::duration(std::chrono::milliseconds(1)));
  const int reward = storedBalance(dir.path) - kStartCoins;
  ASSERT_TRUE(reward == 50 || reward == 20) << "reward " << reward;

  std::random_device entropy;
  const unsigned seed = entropy();
  SCOPED_TRACE("kill moments seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Within the first half of what the whole run took after its reward: a loaded machine
  // (or an emulated build) runs a later copy faster or slower, and a kill past its end is no kill.
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(afterResult).count() / 2);
  int killed = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const int before = storedBalance(dir.path);
    const pid_t pid = launch(bin, dir.path);
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    {
      // Waits for the reward to reach the file, then kills somewhere in what follows.
      BalanceProbe probe(dir.file());
      while (!ended && probe.read() <= before) ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      kill(pid, SIGKILL);
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    killed += WIFSIGNALED(status);
    EXPECT_EQ(integrityCheck(dir.file()), "ok");
    EXPECT_TRUE(strayFiles(dir.path).empty());
    EXPECT_EQ(storedBalance(dir.path), before + reward);
  }
  EXPECT_GE(killed, 1) << "every run ended by itself before its kill";
}

// The headless --seconds limit is a player leaving the result panel: at any moment of the
// count-up the whole reward is already stored.
TEST_F(CoinKillTest, ASecondsLimitInsideTheCountUpKeepsTheWholeReward) {
  const char* bin = program.c_str();
  const nlohmann::json whole = runToEnd(bin, dir.path, "300");
  ASSERT_TRUE(whole.is_object());
  const int reward = whole["coins"].get<int>() - kStartCoins;
  ASSERT_TRUE(reward == 50 || reward == 20) << "reward " << reward;
  // The run stops kAfterResultSeconds (3 s) after its result; the count-up takes 2.5 s.
  const double resultAt = whole["simulated_seconds"].get<double>() - 3.0;
  for (double into : {0.05, 0.5, 1.1, 1.8, 2.4}) {
    SCOPED_TRACE("stopped " + std::to_string(into) + " s after the result");
    const int before = storedBalance(dir.path);
    const nlohmann::json line = runToEnd(bin, dir.path, std::to_string(resultAt + into));
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line["stopped_by"], "seconds");
    EXPECT_EQ(line["result"], whole["result"]);
    EXPECT_EQ(line["coins"].get<int>(), before + reward);
    EXPECT_EQ(storedBalance(dir.path), before + reward);
  }
}

}  // namespace
