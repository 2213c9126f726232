// Fights recorded by the program itself and played again with --replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/FightRecorder.h"
#include "app/FightReplayer.h"
#include "app/GameApp.h"
#include "app/SimulationVersion.h"
#include "app/TapeTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out, err;
  nlohmann::json line() const { return nlohmann::json::parse(out, nullptr, false); }
};

// The program with these arguments; prefix runs first in the same shell (a cd).
Outcome run(const std::string& arguments, const std::string& prefix = "") {
  char errPath[] = "/tmp/stickfight-replay-err-XXXXXX";
  const int fd = mkstemp(errPath);
  close(fd);
  const std::string command = prefix + std::string(std::getenv("STICKFIGHT_BIN")) + " " + arguments + " 2>" + errPath;
  Outcome r;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  r.err = text.str();
  fs::remove(errPath);
  return r;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The run's own figures: the wall clock and the store (a replay keeps none) aside.
nlohmann::json withoutWallAndStore(nlohmann::json line) {
  line.erase("wall_seconds");
  line.erase("store");
  return line;
}

class FightReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/stickfight-replay-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<fs::path> tapes() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir / "replays"))
      if (e.path().extension() == ".tape") found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
  }
  // The tape, written to file in the data directory, is refused with a reason saying
  // `says`, and nothing is played.
  void expectRefused(const std::string& file, const std::string& text, const std::string& says) {
    const fs::path path = dir / file;
    writeText(path, text);
    const Outcome replay = run("--headless --replay " + path.string());
    EXPECT_EQ(replay.exitCode, kReplayRefusedExit);
    EXPECT_TRUE(replay.out.empty()) << replay.out;
    EXPECT_NE(replay.err.find(says), std::string::npos) << replay.err;
    EXPECT_NE(replay.err.find("nothing was played"), std::string::npos) << replay.err;
  }
  fs::path dir;
};

TEST_F(FightReplayTest, ARecordedFightReplaysToTheSameLine) {
  struct Case {
    const char* name;
    std::string arguments;
  };
  const Case cases[] = {
      {"one player", "--mode one-player --seed 3"},
      {"two players, gun against bomb", "--mode two-players --seed 5 --player-weapon 3 --enemy-weapon 14 --map 2"},
      {"survival", "--mode survival --seed 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    const Outcome original = run("--headless --bot fight --scene GamePlayNew " + c.arguments + " --data-dir " + dir.string());
    ASSERT_EQ(original.exitCode, 0) << original.err;
    ASSERT_EQ(tapes().size(), 1u);
    const Outcome replay = run("--headless --replay " + tapes()[0].string());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    ASSERT_TRUE(replay.line().is_object()) << replay.out;
    EXPECT_EQ(withoutWallAndStore(replay.line()), withoutWallAndStore(original.line()));
    EXPECT_EQ(replay.line()["store"], "memory");
  }
}

// From the menu through rematches: each fight's tape holds whatever the fights before it
// left behind (the arena rotation, the random source, the coins), so each replays alone. The
// fourth opens behind the interstitial on PLAY, kept up 10 s: its tape holds those frames
// still, as they were played.
TEST_F(FightReplayTest, EachFightOfARunReplaysToItsOwnResultOneHeldBehindAnAdvertToo) {
  // A launch before, so that this run is not the first after install, whose first two
  // minutes show no interstitial.
  ASSERT_EQ(run("--headless --seconds 1 --data-dir " + dir.string()).exitCode, 0);
  const Outcome original =
      run("--headless --bot fight --seed 9 --matches 4 --ad-close-after 10 --data-dir " + dir.string());
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const nlohmann::json results = original.line()["results"];
  ASSERT_EQ(results.size(), 4u);
  ASSERT_EQ(tapes().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    FightTapeRead read = readFightTape(tapes()[i].string(), false);
    ASSERT_TRUE(read.tape) << read.error;
    size_t held = 0;
    for (size_t f = 0; f < read.tape->frameSeconds.size(); ++f) held += read.tape->heldAt(f);
    EXPECT_NEAR(held / 60.0, i == 3 ? 10.1 : 0.0, 0.05);
    const Outcome replay = run("--headless --replay " + tapes()[i].string());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.line()["results"][0], results[i]);
  }
}

// Another simulation version's, a damaged and a cut-off tape are refused with the reason before
// anything is played: no line, and the exit status says so.
TEST_F(FightReplayTest, ForeignDamagedAndTruncatedTapesAreRefusedUnplayed) {
  ASSERT_EQ(run("--headless --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string()).exitCode, 0);
  const std::string good = readText(tapes().at(0));
  FightTapeRead read = decodeFightTape(good, kSimulationVersion);
  ASSERT_TRUE(read.tape) << read.error;
  FightTape foreign = *read.tape;
  foreign.simulation = kSimulationVersion + 1;
  std::string damaged = good;
  damaged[damaged.find("\n1 m1 ") + 7] ^= 1;  // one digit of a finger's position

  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"another simulation version", foreign.encode(), "another simulation version"},
      {"damaged", damaged, "damaged"},
      {"truncated", good.substr(0, good.size() / 2), "cut off"},
      {"not a tape", "{\"result\":\"You Win\"}\n", "not a fight recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused("bad.tape", c.text, c.says);
  }
  EXPECT_EQ(run("--headless --replay " + (dir / "missing.tape").string()).exitCode, kReplayRefusedExit);
  // Told to, another version's tape plays, and still comes to the recorded result here.
  writeText(dir / "foreign.tape", foreign.encode());
  EXPECT_EQ(run("--headless --replay-any-version --replay " + (dir / "foreign.tape").string()).exitCode, 0);
}

// A bare name is a recording of the data directory's replays/, as the program lists them;
// it cannot climb out of there, and a path with a directory part is read where it points.
TEST_F(FightReplayTest, ABareNameIsLookedUpInTheDataDirectorysReplays) {
  const Outcome original = run("--headless --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string());
  ASSERT_EQ(original.exitCode, 0) << original.err;
  ASSERT_EQ(tapes().size(), 1u);
  const std::string name = tapes()[0].filename().string();
  const Outcome replay = run("--headless --replay " + name + " --data-dir " + dir.string());
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(withoutWallAndStore(replay.line()), withoutWallAndStore(original.line()));

  // A tape beside the data directory, and its names that would leave replays/.
  fs::copy_file(tapes()[0], dir / "outside.tape");
  struct Case {
    std::string given;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"missing.tape", kReplayRefusedExit, "replays/missing.tape"},
      {"outside.tape", kReplayRefusedExit, "replays/outside.tape"},
      {"..", kReplayRefusedExit, "not the name of a recording"},
      {".", kReplayRefusedExit, "not the name of a recording"},
      {"../outside.tape", 0, ""},  // a path: taken as it is, from the current directory
  };
  const std::string inReplays = "cd " + (dir / "replays").string() + " && ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const Outcome r = run("--headless --replay " + c.given + " --data-dir " + dir.string(), inReplays);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// A recorded tape with one line replaced and sealed again, as anyone sharing tapes can.
std::string withLine(const std::string& tape, const std::string& key, const std::string& line) {
  const size_t at = tape.find("\n" + key + " ") + 1;
  std::string s = tape;
  s.replace(at, s.find('\n', at) - at, line);
  return resealed(s);
}

// Edited and sealed again, a tape no fight could have made is refused by the program with
// the reason, before anything is allocated or played (each of these ran out of memory or
// hung, deaf to SIGTERM).
TEST_F(FightReplayTest, AResealedTapeBeyondAnyFightIsRefusedUnplayed) {
  ASSERT_EQ(run("--headless --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string()).exitCode, 0);
  const std::string good = readText(tapes().at(0));
  std::string frames = good;
  const size_t runs = frames.find("\nframes ") + 1;
  frames.replace(runs, frames.find("\nevents ") + 1 - runs, "frames 100000000000 1\n0.016666668 100000000000\n");
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"frames without end", resealed(frames), "frames 100000000000"},
      {"every draw of the random source", withLine(good, "random", "random 3 18446744073709551615"), "random draws"},
      {"the physics clock far behind", withLine(good, "clock", "clock 1000000 0 1000000 0 0 1"), "physics clock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused("hostile.tape", c.text, c.says);
  }
}

// A long tape that a fight can hold (a week's clocks and random draws before it) still ends
// on SIGTERM with its line, even in the random source's fast-forward, which takes hours.
TEST_F(FightReplayTest, ALongReplayEndsOnSigtermWithItsLine) {
  ASSERT_EQ(run("--headless --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string()).exitCode, 0);
  std::string tape = readText(tapes().at(0));
  tape = withLine(tape, "clock", "clock 604800 604800 604800 1000000000 30240000 1");
  tape = withLine(tape, "random", "random 3 1000000000000");
  const fs::path path = dir / "long.tape";
  writeText(path, tape);
  // Killed outright if SIGTERM goes unheard: then no line comes.
  const std::string command = "timeout -s KILL 60 " + std::string(std::getenv("STICKFIGHT_BIN")) +
                              " --headless --replay " + path.string() + " 2>/dev/null & sleep 2; kill -TERM $!; wait $!";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  const nlohmann::json line = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << out;
  EXPECT_EQ(line["stopped_by"], "SIGTERM");
}

// "Watch again" on the result panel plays the fight just ended again, to the same result,
// and the replay pays nothing: the store has the one reward, and the run goes on with it.
TEST_F(FightReplayTest, WatchAgainPlaysTheFightAgainAndPaysNothing) {
  writeText(dir / "watch.txt",
            "wait-scene GamePlayNew\nhold JoyStick 80 0 1.0\nwait-for WatchAgain 90\nwait 1\npress WatchAgain\n"
            "wait 2\nwait-for WatchAgain 90\nwait 1\npress Rematch\nwait-scene GamePlayNew\nwait 1\n");
  const Outcome r = run("--headless --scene GamePlayNew --seed 4 --ui-script " + (dir / "watch.txt").string() +
                        " --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json line = r.line();
  ASSERT_EQ(line["results"].size(), 2u) << r.out;
  EXPECT_EQ(line["results"][0], line["results"][1]);
  const int reward = line["results"][0]["winner"] == "first" ? 50 : 20;
  EXPECT_EQ(line["coins"], 600 + reward);
  EXPECT_EQ(line["store"], "ok");
  // The replay is not recorded as a fight of its own.
  EXPECT_EQ(tapes().size(), 1u);
}

// A tape whose fight no longer comes out as recorded (the game changed) says so and how.
TEST_F(FightReplayTest, AReplayThatComesOutDifferentlyFails) {
  ASSERT_EQ(run("--headless --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string()).exitCode, 0);
  FightTapeRead read = decodeFightTape(readText(tapes().at(0)), kSimulationVersion);
  ASSERT_TRUE(read.tape);
  FightTape moved = *read.tape;
  for (FightTape::Event& e : moved.events) e.x += 40;  // every press lands elsewhere
  writeText(dir / "moved.tape", moved.encode());
  const Outcome replay = run("--headless --replay " + (dir / "moved.tape").string());
  EXPECT_EQ(replay.exitCode, kReplayDiffersExit);
  EXPECT_NE(replay.err.find("came out differently"), std::string::npos) << replay.err;
}

// A replay compares the state with each hash on the tape: one altered there is reported
// with the first frame it differs at, even where the fight still comes to its result.
TEST_F(FightReplayTest, AReplayWhoseStateDiffersFromARecordedHashSaysFromWhichFrame) {
  ASSERT_EQ(run("--headless --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string()).exitCode, 0);
  FightTapeRead read = decodeFightTape(readText(tapes().at(0)), kSimulationVersion);
  ASSERT_TRUE(read.tape);
  const FightTape& recorded = *read.tape;
  // Once a second of frames and at the result.
  ASSERT_EQ(recorded.hashes.size(), (recorded.frameSeconds.size() - 1) / 60 + 1);
  EXPECT_EQ(recorded.hashes[0].frame, 60);
  EXPECT_EQ(recorded.hashes.back().frame, static_cast<long>(recorded.frameSeconds.size()));
  const size_t last = recorded.hashes.size() - 1;
  const size_t altered[][2] = {{0, 0}, {2, last}, {last, last}};
  for (const auto& [first, second] : altered) {
    SCOPED_TRACE(first);
    FightTape tape = recorded;
    tape.hashes[first].hash ^= 1;
    tape.hashes[second].hash ^= 2;
    writeText(dir / "altered.tape", tape.encode());
    const Outcome replay = run("--headless --replay " + (dir / "altered.tape").string());
    EXPECT_EQ(replay.exitCode, kReplayDiffersExit);
    const long frame = tape.hashes[first].frame;
    EXPECT_EQ(replay.line()["state_differs"]["frame"], frame) << replay.out;
    EXPECT_EQ(replay.line()["results"][0], nlohmann::json::parse(recorded.result));
    EXPECT_NE(replay.err.find("differs from the recording's after frame " + std::to_string(frame) + " of"),
              std::string::npos)
        << replay.err;
    EXPECT_EQ(replay.err.find("came out differently"), std::string::npos) << replay.err;
  }
}

// Only the newest tapes stay: the oldest go, never the one just written, and a piece left
// by a run stopped while writing goes once it is old.
TEST_F(FightReplayTest, OnlyTheNewestTapesAreKept) {
  fs::create_directories(dir / "replays");
  for (int i = 0; i < 13; ++i) writeText(dir / "replays" / ("fight-20261224-0000" + std::to_string(10 + i) + "-000.tape"), "x");
  const fs::path oldPiece = dir / "replays" / "fight-20261224-000000-000.tape.part";
  writeText(oldPiece, "x");
  fs::last_write_time(oldPiece, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const fs::path justWritten = dir / "replays" / "fight-20261224-000009-000.tape";  // a clock set back
  writeText(justWritten, "x");
  pruneTapes((dir / "replays").string(), FightRecorder::kKept, justWritten.string());
  std::vector<fs::path> left = tapes();
  ASSERT_EQ(left.size(), static_cast<size_t>(FightRecorder::kKept));
  EXPECT_EQ(left.front(), justWritten);
  EXPECT_EQ(left[1].filename(), "fight-20261224-000014-000.tape");
  EXPECT_EQ(left.back().filename(), "fight-20261224-000022-000.tape");
  EXPECT_FALSE(fs::exists(oldPiece));
}

// Games finishing in the same millisecond each get a whole tape of their own, and a link
// planted under a tape's name is passed over, not written through.
TEST_F(FightReplayTest, TapesWrittenAtOnceNeverShareAFile) {
  const fs::path replays = dir / "replays";
  fs::create_directories(replays);
  const auto now = std::chrono::system_clock::now();
  const fs::path target = dir / "elsewhere.txt";
  writeText(target, "theirs");
  const std::string firstName = fs::path(placeTape(replays.string(), "probe", now)).filename().string();
  ASSERT_FALSE(firstName.empty());
  fs::remove(replays / firstName);
  fs::create_symlink(target, replays / firstName);

  constexpr int kWriters = 8;
  std::vector<std::string> paths(kWriters);
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] { paths[i] = placeTape(replays.string(), "tape " + std::to_string(i), now); });
  for (std::thread& w : writers) w.join();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end()) << "two games shared a file";
  for (const std::string& path : paths) {
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readText(path).rfind("tape ", 0), 0u) << path;
  }
  EXPECT_EQ(readText(target), "theirs");
  for (const auto& entry : fs::directory_iterator(replays))
    EXPECT_NE(entry.path().extension(), ".part") << "a piece was left behind";
}

// A replays folder that is a link, or links and foreign files inside it, are left alone.
TEST_F(FightReplayTest, LinksInTheDataDirectoryAreNeverWrittenThroughOrPruned) {
  const fs::path foreign = dir / "foreign";
  fs::create_directories(foreign);
  for (int i = 0; i < 13; ++i) writeText(foreign / ("fight-20261224-0000" + std::to_string(10 + i) + "-000.tape"), "x");
  fs::create_directory_symlink(foreign, dir / "replays");
  ASSERT_EQ(run("--headless --offline --bot fight --scene GamePlayNew --seed 3 --data-dir " + dir.string()).exitCode, 0);
  pruneTapes((dir / "replays").string(), FightRecorder::kKept, "");
  EXPECT_EQ(std::distance(fs::directory_iterator(foreign), fs::directory_iterator()), 13);

  // Inside a real folder: a link named like a tape and a file the game did not name stay.
  fs::remove(dir / "replays");
  fs::create_directories(dir / "replays");
  for (int i = 0; i < 12; ++i) writeText(dir / "replays" / ("fight-20261225-0000" + std::to_string(10 + i) + "-000.tape"), "x");
  fs::create_symlink(foreign / "fight-20261224-000010-000.tape", dir / "replays" / "fight-20261224-000000-000.tape");
  // Names that are almost the game's own are someone else's.
  const char* const kNearNames[] = {"fight-notes.tape", "fight-2026122-000010-000.tape", "fight-20261225-000010-000.tape.bak",
                                    "fight-20261225-000010-00x.tape", "fight-20261225-000010-000.tape.ab.part"};
  for (const char* name : kNearNames) writeText(dir / "replays" / name, "mine");
  for (const char* name : kNearNames) fs::last_write_time(dir / "replays" / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  pruneTapes((dir / "replays").string(), FightRecorder::kKept, "");
  for (const char* name : kNearNames) EXPECT_TRUE(fs::exists(dir / "replays" / name)) << name;
  EXPECT_TRUE(fs::is_symlink(dir / "replays" / "fight-20261224-000000-000.tape"));
  EXPECT_TRUE(fs::exists(foreign / "fight-20261224-000010-000.tape"));
  EXPECT_TRUE(fs::exists(dir / "replays" / "fight-notes.tape"));
  EXPECT_FALSE(fs::exists(dir / "replays" / "fight-20261225-000011-000.tape")) << "the oldest of the game's own go";
  EXPECT_TRUE(fs::exists(dir / "replays" / "fight-20261225-000012-000.tape"));
}

TEST_F(FightReplayTest, ARunOfManyFightsKeepsTheLastTen) {
  const Outcome original = run("--headless --bot fight --scene GamePlayNew --seed 2 --matches 12 --data-dir " + dir.string());
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const std::vector<fs::path> left = tapes();
  ASSERT_EQ(left.size(), static_cast<size_t>(FightRecorder::kKept));
  // The last one kept is the last fight.
  const Outcome replay = run("--headless --replay " + left.back().string());
  EXPECT_EQ(replay.line()["results"][0], original.line()["results"][11]);
}

}  // namespace
