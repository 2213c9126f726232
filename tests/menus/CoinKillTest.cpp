// Kills the real program with SIGKILL while it counts a fight's reward into the stored
// balance: the store must always open whole, with no coin lost and none made up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "menus/MenusTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSeed = "3";  // a seed whose duel ends with a result in time
constexpr int kStartCoins = 1000;
constexpr int kKills = 8;

pid_t launch(const char* bin, const std::string& dataDir) {
  const pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(bin, bin, "--headless", "--scene", "GamePlayNew", "--bot", "fight", "--seed", kSeed, "--data-dir",
          dataDir.c_str(), "--seconds", "300", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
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

// Files other than the store and its journal: a damaged store is moved aside.
std::vector<std::string> strayFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != PreferenceStore::kFileName && name != std::string(PreferenceStore::kFileName) + "-wal" &&
        name != std::string(PreferenceStore::kFileName) + "-shm")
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

TEST(CoinKillTest, KilledDuringTheCountUpTheStoreOpensWholeWithEveryCountedCoin) {
  const std::string program = programPath();
  if (program.empty()) GTEST_SKIP() << "no stickfight program: set STICKFIGHT_BIN";
  const char* bin = program.c_str();
  Log::setEcho(false);
  TempDataDir dir;
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(dir.path));
    store.setInt("AddCoins", kStartCoins);
  }

  // A whole run first: the reward, and how long its count-up takes on this machine.
  const pid_t whole = launch(bin, dir.path);
  ASSERT_GT(whole, 0);
  Clock::time_point firstCoin{}, lastCoin{};
  {
    BalanceProbe probe(dir.file());
    int seen = kStartCoins;
    int status = 0;
    while (waitpid(whole, &status, WNOHANG) == 0) {
      const int now = probe.read();
      if (now > seen) {
        lastCoin = Clock::now();
        if (seen == kStartCoins) firstCoin = lastCoin;
        seen = now;
      }
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  const int reward = storedBalance(dir.path) - kStartCoins;
  ASSERT_TRUE(reward == 50 || reward == 20) << "reward " << reward;
  const auto countUp = std::max(lastCoin - firstCoin, Clock::duration(std::chrono::milliseconds(1)));

  std::random_device entropy;
  const unsigned seed = entropy();
  SCOPED_TRACE("kill moments seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(countUp).count());
  int midCount = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const int before = storedBalance(dir.path);
    ASSERT_GE(before, kStartCoins);
    const pid_t pid = launch(bin, dir.path);
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    {
      // Waits for the first counted coin, then kills somewhere in the count-up.
      BalanceProbe probe(dir.file());
      while (!ended && probe.read() <= before) ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      kill(pid, SIGKILL);
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }

    EXPECT_EQ(integrityCheck(dir.file()), "ok");
    EXPECT_TRUE(strayFiles(dir.path).empty());
    const int after = storedBalance(dir.path);
    EXPECT_GE(after, before);
    EXPECT_LE(after, before + reward);
    if (WIFSIGNALED(status)) {
      midCount += after > before && after < before + reward;
    } else {
      EXPECT_EQ(after, before + reward) << "a run that ended by itself counts it all";
    }
  }
  EXPECT_GE(midCount, 1) << "no kill landed inside a count-up";
}

}  // namespace
