// The real program claims the first day's reward and is killed with SIGKILL at each of its
// writes to disk in turn (strace injects the signal at the Nth call). Whatever point the kill
// hits, the store must open whole with the day claimed and paid, or neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "menus/MenusTestSupport.h"

namespace {

constexpr int kStartCoins = 1000;
constexpr int kFirstDayCoins = 50;

enum class Ending { Exited, Killed, Other };

// Runs the program under strace, killed at the `nth` call of `syscall` (0: never).
Ending runClaim(const char* bin, const std::string& dataDir, const std::string& script, const std::string& syscall,
                int nth) {
  const std::string inject = "inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(nth);
  const pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    if (nth > 0)
      execlp("strace", "strace", "-f", "-o", "/dev/null", "-e", ("trace=" + syscall).c_str(), "-e", inject.c_str(),
             bin, "--headless", "--offline", "--scene", "MainMenu", "--data-dir", dataDir.c_str(), "--seconds", "30",
             "--ui-script", script.c_str(), static_cast<char*>(nullptr));
    else
      execlp("strace", "strace", "-f", "-o", "/dev/null", "-e", "trace=none", "true", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // strace ends the way its tracee did: by the same signal.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Exited : Ending::Other;
}

void freshStore(const std::string& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PreferenceStore store(dir);
  store.setInt("AddCoins", kStartCoins);
  store.setInt("UseBtn", 0);             // no control choice at the first start
  store.setInt("AnalyticsEnabled", 0);   // only the progress writes to disk
}

TEST(DailyRewardKillTest, KilledAtAnyWriteOfAClaimTheDayAndItsCoinsLandTogether) {
  const char* bin = std::getenv("STICKFIGHT_BIN");
  if (!bin) GTEST_SKIP() << "no stickfight program: set STICKFIGHT_BIN";
  Log::setEcho(false);
  TempDataDir root;
  const std::string script = root.path + "/claim.txt";
  std::ofstream(script) << "wait-scene MainMenu\npress DailyReward\nwait 0.2\npress Day1\nwait 0.3\n";
  if (runClaim(bin, root.path, script, "", 0) != Ending::Exited) GTEST_SKIP() << "strace cannot trace here";
  // A sanitized program checks for leaks at exit by tracing its own threads, which it
  // cannot do under strace; its leaks are checked by the runs of the other tests.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string before = sanitizer ? sanitizer : "";
  setenv("ASAN_OPTIONS", (before.empty() ? std::string() : before + ":").append("detect_leaks=0").c_str(), 1);

  const std::string dir = root.path + "/data";
  int claimedAfterKill = 0;
  int openAfterKill = 0;
  for (const std::string syscall : {"pwrite64", "fdatasync"}) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(syscall + " #" + std::to_string(nth));
      freshStore(dir);
      const Ending ending = runClaim(bin, dir, script, syscall, nth);
      ASSERT_NE(ending, Ending::Other);
      PreferenceStore store(dir);
      ASSERT_EQ(store.status(), PreferenceStore::Status::Ok);
      const int day = store.getInt("LastReward");
      ASSERT_TRUE(day == 0 || day == 1) << day;
      EXPECT_EQ(store.getInt("AddCoins"), kStartCoins + day * kFirstDayCoins);
      // A claim time without the day would block the next claim for a day, unpaid.
      EXPECT_EQ(store.hasKey("LastRewardTime"), day == 1);
      EXPECT_EQ(store.getInt("SetRewardDay"), day);
      if (ending == Ending::Exited) {
        EXPECT_EQ(day, 1) << "a whole run claims the day";
        break;
      }
      (day == 1 ? claimedAfterKill : openAfterKill)++;
      ASSERT_LT(nth, 2000) << "the run never got to its end";
    }
  }
  if (sanitizer)
    setenv("ASAN_OPTIONS", before.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  // The kills fell on both sides of the claim's commit.
  EXPECT_GT(openAfterKill, 0);
  EXPECT_GT(claimedAfterKill, 0);
}

}  // namespace
