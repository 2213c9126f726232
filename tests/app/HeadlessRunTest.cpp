// The program itself, run headless as a player would use it: from the start-up screen
// through the menu into fights, the coins kept from one run to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scenes/WeaponSlots.h"

namespace {

// Runs the program and returns its one line of JSON (stderr goes to /dev/null).
nlohmann::json run(const std::string& arguments, int* exitCode = nullptr) {
  // STICKFIGHT_BIN must be set in the environment. A shell runs the command, so the arguments are
  // split at spaces.
  std::string command = std::string(std::getenv("STICKFIGHT_BIN")) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  // pclose gives a wait status, not an exit code. A program ended by a signal has no exit code and
  // counts as -1.
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Output that is not JSON gives a discarded value instead of an exception, which is why the
  // tests check is_object() before they read fields.
  return nlohmann::json::parse(out, nullptr, false);
}

// Runs the program and returns what it wrote to stderr.
std::string runForErrors(const std::string& arguments, int* exitCode) {
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout alone
  // is sent away. The other way round both would go to /dev/null.
  std::string command = std::string(std::getenv("STICKFIGHT_BIN")) + " " + arguments + " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the new name into this array. Each test gets a directory of its own, so no
    // coins carry over between tests, only between the runs within one.
    char pattern[] = "/tmp/stickfight-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(HeadlessRunTest, PlainRunStopsAfterItsSecondsWithItsReport) {
  int code = -1;
  nlohmann::json line = run("--headless --seconds 10 --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(line.is_object());
  EXPECT_EQ(line["stopped_by"], "seconds");
  // Ten seconds make 500 physics steps of 0.02 s and 600 frames of 1/60 s. The time may be off by
  // one physics step, but the counts must be exact.
  EXPECT_NEAR(line["simulated_seconds"].get<double>(), 10.0, 0.02);
  EXPECT_EQ(line["physics_steps"].get<long>(), 500);
  EXPECT_EQ(line["frames"].get<long>(), 600);
  EXPECT_TRUE(line.contains("wall_seconds"));
}

// A run with no end in sight, stopped from outside, still says how far it got.
TEST_F(HeadlessRunTest, TermAndInterruptEndARunWithItsReport) {
  struct Run {
    int signal;
    pid_t pid = -1;
    int out = -1;
  };
  std::vector<Run> runs = {{SIGTERM}, {SIGINT}};
  // Both programs are started before either is waited for, so they come up side by side.
  for (Run& r : runs) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string dataDir = dir + "/" + std::to_string(r.signal);
    r.pid = fork();
    ASSERT_GE(r.pid, 0);
    // In the child, stdout becomes the pipe and stderr a file named after the signal, then the
    // program takes the process over. _exit is reached only if that fails, and leaves without
    // running the test program's own clean-up.
    if (r.pid == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      std::freopen((dataDir + ".err").c_str(), "w", stderr);
      execl(std::getenv("STICKFIGHT_BIN"), "stickfight", "--headless", "--seconds", "1e12", "--scene", "GamePlayNew",
            "--data-dir", dataDir.c_str(), "--verbose", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The parent must close its writing end, or the read loop below would not see the end of the
    // output when the child exits. Doing so before the next fork also keeps the second child from
    // inheriting it.
    close(fds[1]);
    r.out = fds[0];
  }
  // The fight's first frame logs its mode; a busy machine may take seconds to get there.
  auto inItsFrames = [&](const Run& r) {
    // The whole file is read anew at each try, since the child is still adding to it.
    std::ifstream err(dir + "/" + std::to_string(r.signal) + ".err");
    std::stringstream text;
    text << err.rdbuf();
    return text.str().find("One Player mode") != std::string::npos;
  };
  // Waits up to 30 seconds for each run in steps of 20 ms. If the time runs out the signal is sent
  // anyway, and the checks below decide.
  for (Run& r : runs)
    for (int waited = 0; !inItsFrames(r) && waited < 30000; waited += 20) usleep(20 * 1000);
  for (Run& r : runs) kill(r.pid, r.signal);
  for (Run& r : runs) {
    SCOPED_TRACE(r.signal);
    std::string text;
    char buffer[4096];
    // Reads until the child closes its end, and only then collects its status. Waiting first could
    // hang if the child had filled the pipe.
    for (ssize_t n; (n = read(r.out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(r.out);
    int status = 0;
    waitpid(r.pid, &status, 0);
    // The program must catch the signal and exit by itself with 0; being killed by it would make
    // WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(line.is_object()) << text;
    EXPECT_EQ(line["stopped_by"], r.signal == SIGTERM ? "SIGTERM" : "SIGINT");
    EXPECT_GT(line["frames"].get<long>(), 0);
    EXPECT_EQ(line["scene"], "GamePlayNew");
  }
}

TEST_F(HeadlessRunTest, FightsInARowAddTheirRewardsAndTheNextRunStartsFromTheTotal) {
  // A fight won by the first fighter pays 50 coins and a lost one 20, so one of each adds 70.
  auto rewards = [](const nlohmann::json& results) {
    int sum = 0;
    for (auto& r : results) sum += r["winner"] == "first" ? 50 : 20;
    return sum;
  };
  int code = -1;
  nlohmann::json first = run("--headless --bot --matches 2 --seed 11 --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(first.is_object());
  ASSERT_EQ(first["results"].size(), 2u);
  for (auto& r : first["results"]) {
    EXPECT_TRUE(r["result"] == "You Win" || r["result"] == "You Lose");
    EXPECT_GT(r["fight_steps"].get<long>(), 0);
  }
  // What a new data directory starts with: a win and a loss in the first run must give 600 + 70 =
  // 670.
  const int startingCoins = 600;
  EXPECT_EQ(first["coins"].get<int>(), startingCoins + rewards(first["results"]));

  // The same data directory is used again, so this total must build on the first run's and not on
  // 600.
  nlohmann::json second = run("--headless --bot --matches 1 --seed 12 --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(second.is_object());
  ASSERT_EQ(second["results"].size(), 1u);
  EXPECT_EQ(second["coins"].get<int>(), first["coins"].get<int>() + rewards(second["results"]));
}

// Online: through the search to a fight against a named opponent; offline the button
// only shows its notice, and a fight started offline waits (the run still ends).
TEST_F(HeadlessRunTest, OnlineFightsANamedOpponentAndOfflineNothingRuns) {
  int code = -1;
  nlohmann::json online = run("--headless --bot --mode online --seed 5 --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(online.is_object());
  ASSERT_EQ(online["results"].size(), 1u) << online.dump();
  EXPECT_TRUE(online["result"] == "You Win" || online["result"] == "You Lose");
  EXPECT_TRUE(online["opponent"].is_string() && !online["opponent"].get<std::string>().empty());

  // The bot is given 15 seconds, yet the run must still be in the menu with no fight reported.
  nlohmann::json button = run("--headless --bot --mode online --offline --seconds 15 --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(button["scene"], "MainMenu");
  EXPECT_FALSE(button.contains("results"));

  // Starting in the fight scene goes past the menu's button, so the fight itself has to notice
  // that there is no connection.
  nlohmann::json fight =
      run("--headless --bot --scene GamePlayNew --mode online --offline --seconds 12 --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(fight["stopped_by"], "seconds");
  // The run reaches its 12 second limit although the simulated clock stands below 2, so that limit
  // can't depend on the simulated clock alone.
  EXPECT_LT(fight["simulated_seconds"].get<double>(), 2.0) << "frozen from the first check on";
  EXPECT_EQ(fight["first_hp"], 1.0);
}

TEST_F(HeadlessRunTest, EveryFilledSlotFightsAndTheReportNamesTheWeaponsHeld) {
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    if (!weaponSlotFilled(slot)) continue;
    SCOPED_TRACE(slot);
    // The opponent gets the sword, or the katana when the sword is under test, so the two never
    // hold the same slot and a report that swapped them could be noticed.
    int other = slot == kSwordSlot ? kKatanaSlot : kSwordSlot;
    int code = -1;
    // Half a second is enough here: the test only needs the fight to start and the report to name
    // both weapons.
    nlohmann::json line = run("--headless --scene GamePlayNew --seconds 0.5 --player-weapon " + std::to_string(slot) +
                                  " --enemy-weapon " + std::to_string(other) + " --data-dir " + dir,
                              &code);
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line["first_weapon"], weaponSlot(slot).className);
    EXPECT_EQ(line["second_weapon"], weaponSlot(other).className);
  }
}

TEST_F(HeadlessRunTest, AnEmptyOrUnknownWeaponSlotIsRefusedNamingTheSlotsThatHoldOne) {
  // One below the first slot, one past the last and a word that is not a number. The slots inside
  // the range that hold no weapon are added below.
  std::vector<std::string> refused = {"-1", std::to_string(kWeaponSlotCount), "two"};
  for (int slot = 0; slot < kWeaponSlotCount; ++slot)
    if (!weaponSlotFilled(slot)) refused.push_back(std::to_string(slot));
  for (const std::string& slot : refused) {
    for (const char* option : {"--player-weapon", "--enemy-weapon"}) {
      SCOPED_TRACE(std::string(option) + " " + slot);
      // Starts at 0 so that the check for a non-zero status fails if the program could not be
      // started at all.
      int code = 0;
      std::string errors = runForErrors("--headless " + std::string(option) + " " + slot, &code);
      EXPECT_NE(code, 0);
      EXPECT_NE(errors.find(option), std::string::npos) << errors;
      EXPECT_NE(errors.find(filledWeaponSlotList()), std::string::npos) << errors;
      // Looking for one known entry matters because a search for an empty list would succeed in
      // any text.
      EXPECT_NE(errors.find("0 sword"), std::string::npos) << errors;
    }
  }
}

// The fight's chatter stays in the data directory's log; --verbose brings it to stderr.
TEST_F(HeadlessRunTest, DebugLinesGoToTheLogFileAndToStderrOnlyWhenVerbose) {
  // Both runs play the same seeded fight, so they differ only in --verbose.
  const std::string fight = "--headless --bot --matches 1 --seed 11 --data-dir " + dir;
  int code = -1;
  const std::string quiet = runForErrors(fight, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(quiet.find("Complete"), std::string::npos) << quiet;
  // The log is read before the verbose run starts, so the line found in it comes from the quiet
  // one.
  std::ifstream log(dir + "/debug.log");
  std::stringstream logged;
  logged << log.rdbuf();
  EXPECT_NE(logged.str().find("Complete"), std::string::npos) << logged.str();

  const std::string verbose = runForErrors(fight + " --verbose", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(verbose.find("Complete"), std::string::npos) << verbose;
}

// SDL, the mixer and the font library (and the fifty-odd libraries behind SDL) are not
// loaded by a headless run, from the start-up screen through the menu or into a fight:
// loading them was most of its start-up.
TEST_F(HeadlessRunTest, NoWindowSoundOrFontLibraryIsLoaded) {
  for (const std::string scene : {"--seconds 4", "--scene GamePlayNew --seconds 0.5"}) {
    SCOPED_TRACE(scene);
    setenv("LD_DEBUG", "files", 1);  // the loader names every library it opens on stderr
    int code = -1;
    const std::string loads = runForErrors("--headless " + scene + " --data-dir " + dir, &code);
    unsetenv("LD_DEBUG");
    EXPECT_EQ(code, 0);
    EXPECT_NE(loads.find("libm.so"), std::string::npos) << loads;  // the loader did report (the shell needs no libm)
    EXPECT_EQ(loads.find("libSDL2"), std::string::npos) << loads;
  }
}

// The report says what became of the store, and a store the run may not use keeps its coins.
TEST_F(HeadlessRunTest, TheReportSaysHowTheStoreWasKept) {
  // Writes a store by hand with a coin total and a version number. The cases use version 1 as one
  // this build accepts and version 2 as one from a newer build.
  auto withCoins = [](const std::string& file, int coins, int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('AddCoins', 1, " + std::to_string(coins) + ");"
        "PRAGMA user_version=" + std::to_string(version) + ";";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  struct Case {
    const char* name;
    // Prepares the store file, or leaves it missing, before the program first opens the directory.
    std::function<void(const std::string& file)> make;
    const char* store;
    int coins;  // before the fight's reward
  };
  // Only an accepted store lends its 900 coins to the run. A missing, damaged or newer one makes
  // the run count from 600, and the report tells the three apart.
  const Case cases[] = {
      {"fresh", [](const std::string&) {}, "ok", 600},
      {"ours", [&](const std::string& file) { withCoins(file, 900, 1); }, "ok", 900},
      {"damaged", [](const std::string& file) { std::ofstream(file) << "not a store at all"; }, "replaced", 600},
      {"newer", [&](const std::string& file) { withCoins(file, 900, 2); }, "newer-version", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = dir + "/" + c.name;
    std::filesystem::create_directories(data);
    c.make(data + "/prefs.sqlite3");
    int code = -1;
    nlohmann::json line = run("--headless --bot --matches 1 --seed 11 --data-dir " + data, &code);
    // None of the four states may stop the program: the fight is played and reported each time.
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line["store"], c.store);
    ASSERT_EQ(line["results"].size(), 1u);
    // The reward comes on top of the starting amount: a win over a damaged store gives 650, a win
    // with an accepted one 950.
    EXPECT_EQ(line["coins"].get<int>(), c.coins + (line["winner"] == "first" ? 50 : 20));
  }
  // The newer build's file still holds its own total.
  sqlite3* db = nullptr;
  // Opened only after the run has ended. The run reported a total based on 600, so finding 900
  // here shows that it wrote nothing of its own over the newer store.
  ASSERT_EQ(sqlite3_open((dir + "/newer/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* row = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='AddCoins'", -1, &row, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(row, 0), 900);
  sqlite3_finalize(row);
  sqlite3_close(db);
}

// Another program takes the store's write lock mid-run and holds it past the exit's last
// try: the run reports its saves as unsaved and says another program held the file.
TEST_F(HeadlessRunTest, SavesHeldBackByAnotherProgramUntilTheExitAreReportedUnsaved) {
  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    const char* bin = std::getenv("STICKFIGHT_BIN");
    // Fights in a row, each paying coins, until told to stop.
    execl(bin, bin, "--headless", "--offline", "--bot", "--matches", "1000000", "--seconds", "1e9", "--seed", "11",
          "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  // The first fight's tape: by then the store is long open.
  const std::string replays = dir + "/replays";
  auto taped = [&] { return std::filesystem::exists(replays) && !std::filesystem::is_empty(replays); };
  for (int i = 0; i < 3000 && !taped(); ++i) usleep(10000);
  ASSERT_TRUE(taped()) << "the run never finished a fight";
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/prefs.sqlite3").c_str(), &holder), SQLITE_OK);
  sqlite3_busy_timeout(holder, 5000);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // A fight ends and its coins wait behind the lock: the run says so on stderr.
  std::string errors;
  char buffer[4096];
  for (int waited = 0; errors.find("kept and retried") == std::string::npos && waited < 120; ++waited) {
    pollfd readable{err[0], POLLIN, 0};
    if (poll(&readable, 1, 1000) <= 0) continue;
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    if (n <= 0) break;
    errors.append(buffer, static_cast<size_t>(n));
  }
  kill(pid, SIGTERM);
  auto drain = [&buffer](int fd, std::string text) {
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
  };
  const std::string line = drain(out[0], "");
  errors = drain(err[0], errors);
  int status = 0;
  waitpid(pid, &status, 0);
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
  ASSERT_TRUE(report.is_object()) << line;
  EXPECT_EQ(report["store"], "unsaved");
  EXPECT_NE(errors.find("could not be saved by exit: another program holds the file"), std::string::npos) << errors;
}

// Under a file-size limit every write fails as on a full disk: the run goes on memory to
// its result and its line, and once the limit is gone the same store works again.
TEST_F(HeadlessRunTest, AFileSizeLimitIsTakenAsAFullDiskAndTheStoreRecoversAfter) {
  const std::string fight = " --headless --offline --bot --matches 1 --seed 11 --data-dir " + dir;
  FILE* pipe = popen(("ulimit -f 8 && " + std::string(std::getenv("STICKFIGHT_BIN")) + fight + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  nlohmann::json limited = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(limited.is_object()) << out;
  EXPECT_EQ(limited["store"], "memory");
  EXPECT_EQ(limited["results"].size(), 1u);

  int code = -1;
  nlohmann::json after = run(fight, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(after["store"], "ok");
  EXPECT_EQ(after["coins"].get<int>(), 600 + (after["winner"] == "first" ? 50 : 20));
}

}  // namespace

namespace {

// The file name is fixed, so a second script in the same directory replaces the first. That is
// fine once the run using the first has ended.
std::string writeScript(const std::string& dir, const std::string& text) {
  std::string path = dir + "/script.txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return path;
}

// Menu, fight, pause and resume, the result, a rematch, the pause panel's way home:
// all through the buttons, and the menu then shows the reward.
TEST_F(HeadlessRunTest, UiScriptPlaysMenuToFightToMenuThroughTheButtons) {
  // Each line is one step, and a button name with a space needs quotes. No bot plays, so the fight
  // is left to end by itself, with up to 240 seconds allowed for the Rematch button to appear.
  std::string script = writeScript(dir,
                                   "wait-scene MainMenu\n"
                                   "expect UserCoins 600\n"
                                   "press ControlOk\n"
                                   "press \"1 PLAYER\"\n"
                                   "wait-for PLAY\n"
                                   "press PLAY\n"
                                   "wait-scene GamePlayNew\n"
                                   "press pauseBtn\n"
                                   "expect Title PAUSED\n"
                                   "press RESUME\n"
                                   "wait-for Rematch 240\n"
                                   "wait 3\n"
                                   "press Rematch\n"
                                   "wait-scene GamePlayNew\n"
                                   "press pauseBtn\n"
                                   "press MENU\n"
                                   "wait-scene MainMenu\n"
                                   "list\n");
  int code = -1;
  nlohmann::json line = run("--headless --seed 5 --ui-script " + script + " --data-dir " + dir, &code);
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(line.is_object());
  EXPECT_EQ(line["stopped_by"], "ui-script");
  EXPECT_EQ(line["scene"], "MainMenu");
  // All 18 lines of the script count as steps, the waits and the final list included.
  EXPECT_EQ(line["ui_script"]["steps_done"], 18);
  int coins = line["coins"].get<int>();
  // Only the first fight is finished, since the rematch is left from the pause panel. So one
  // reward is paid: 600 + 20 for a loss or 600 + 50 for a win.
  EXPECT_TRUE(coins == 620 || coins == 650) << coins;
  // The script has a single list step, so its labels are the first entry. The total must be among
  // the texts shown in the menu, not only in the report.
  nlohmann::json labels = line["ui_script"]["lists"][0]["labels"];
  EXPECT_NE(std::find(labels.begin(), labels.end(), std::to_string(coins)), labels.end()) << labels.dump();
}

TEST_F(HeadlessRunTest, UiScriptStepThatFailsEndsWithStatusThreeAndSaysWhere) {
  // The second step names a button that does not exist. The third would work in the menu, but must
  // not be reached.
  std::string script = writeScript(dir, "wait-scene MainMenu\npress \"3 PLAYERS\"\npress \"1 PLAYER\"\n");
  int code = -1;
  nlohmann::json line = run("--headless --ui-script " + script + " --data-dir " + dir, &code);
  EXPECT_EQ(code, 3);
  ASSERT_TRUE(line.is_object());
  EXPECT_EQ(line["scene"], "MainMenu");
  EXPECT_EQ(line["ui_script"]["steps_done"], 1);
  EXPECT_NE(line["ui_script"]["error"].get<std::string>().find("script.txt:2: press \"3 PLAYERS\": no visible button"),
            std::string::npos);

  // An unknown command word gives the same status as a step that fails while running.
  std::string broken = writeScript(dir, "wait-scene MainMenu\nshout\n");
  run("--headless --ui-script " + broken + " --data-dir " + dir, &code);
  EXPECT_EQ(code, 3);
}

// An advert covers the game: close-ad presses its close button once it shows, and a
// close-ad with no advert coming fails the script.
TEST_F(HeadlessRunTest, UiScriptClosesAnAdvertAndFailsWhenNoneComes) {
  // The scene is opened directly, without the menu. The rewarded advert comes up and is closed
  // within 10 seconds, but the banner is not something close-ad can close, so the last step gives
  // up after 1 second.
  std::string script = writeScript(dir,
                                   "wait 3\n"
                                   "press ShowRewarded\n"
                                   "close-ad 10\n"
                                   "press ShowBanner\n"
                                   "close-ad 1\n");
  int code = -1;
  nlohmann::json line = run("--headless --scene AdsTestPanel --ui-script " + script + " --data-dir " + dir, &code);
  EXPECT_EQ(code, 3);
  ASSERT_TRUE(line.is_object());
  // Four of the five steps are done. The first close-ad is among them, so the failure belongs to
  // the second one.
  EXPECT_EQ(line["ui_script"]["steps_done"], 4);
  EXPECT_NE(line["ui_script"]["error"].get<std::string>().find("close-ad 1: no advert came up"), std::string::npos)
      << line["ui_script"]["error"];
}

}  // namespace
