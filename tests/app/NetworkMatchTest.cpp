// Two headless games over loopback UDP, as two friends would start them: both scripted
// players fight a whole match and both print the same result; with the hashes made to differ,
// both end with the out-of-step message and keep their tapes, which play back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;

struct ProgramRun {
  nlohmann::json line;
  std::string errors;
  int exitCode = -1;
};

ProgramRun runProgram(const std::string& arguments, const std::string& env = "") {
  // Named by this process and a count: test processes run side by side.
  static std::atomic<int> runs{0};
  const std::string errFile =
      fs::temp_directory_path() / ("stickfight-net-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".err");
  const std::string command = env + " " + std::getenv("STICKFIGHT_BIN") + " " + arguments + " 2>" + errFile;
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.line = nlohmann::json::parse(out, nullptr, false);
  if (FILE* f = std::fopen(errFile.c_str(), "r")) {
    while (size_t n = fread(buffer, 1, sizeof buffer, f)) run.errors.append(buffer, n);
    std::fclose(f);
  }
  fs::remove(errFile);
  return run;
}

class NetworkMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/stickfight-net-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::create_directories(dir + "/host");
    fs::create_directories(dir + "/joiner");
    // A port of its own per test process, away from the default.
    port = 20000 + static_cast<int>(getpid() % 20000);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The host first, then the joiner a moment later, as two people would.
  std::pair<ProgramRun, ProgramRun> play(const std::string& extra, const std::string& env = "") {
    auto host = std::async(std::launch::async, [&] {
      return runProgram("--headless --offline --bot --seed 5 --host " + std::to_string(port) + " --data-dir " + dir +
                            "/host " + extra,
                        env);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ProgramRun joiner = runProgram("--headless --offline --bot --seed 9 --join 127.0.0.1:" + std::to_string(port) +
                                " --data-dir " + dir + "/joiner " + extra,
                            env);
    return {host.get(), joiner};
  }
  std::string onlyTape(const std::string& side) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(dir + "/" + side + "/replays")) found = entry.path().string();
    return found;
  }

  std::string dir;
  int port = 0;
};
}  // namespace

TEST_F(NetworkMatch, BothScriptedPlayersFightItOutAndPrintTheSameResult) {
  auto [host, joiner] = play("--player-weapon 13 --map 2");
  ASSERT_EQ(host.exitCode, 0) << host.errors;
  ASSERT_EQ(joiner.exitCode, 0) << joiner.errors;
  ASSERT_TRUE(host.line.contains("results")) << host.line.dump();
  ASSERT_TRUE(joiner.line.contains("results")) << joiner.line.dump();
  EXPECT_EQ(host.line["results"], joiner.line["results"]);
  EXPECT_EQ(host.line["results"].size(), 1u);
  // Each chose its own weapon: the host's katana is blue's, the joiner's katana red's.
  EXPECT_EQ(host.line["results"][0]["first_weapon"], "katana");
  EXPECT_EQ(host.line["results"][0]["second_weapon"], "katana");
  EXPECT_EQ(host.line["network"]["side"], "blue");
  EXPECT_EQ(joiner.line["network"]["side"], "red");
  EXPECT_GE(host.line["network"]["input_delay"].get<int>(), 2);
  EXPECT_LE(host.line["network"]["input_delay"].get<int>(), 8);
  EXPECT_EQ(host.line["network"]["input_delay"], joiner.line["network"]["input_delay"]);
  // Coins by one player's rules on each device: 50 to the winner, 20 to the loser.
  const bool blueWon = host.line["results"][0]["winner"] == "first";
  const int hostCoins = host.line["coins"].get<int>(), joinerCoins = joiner.line["coins"].get<int>();
  EXPECT_EQ(hostCoins - joinerCoins, blueWon ? 30 : -30);
  // Each side's tape holds both players' sticks: it plays back to the same result.
  for (const std::string side : {"host", "joiner"}) {
    const ProgramRun replay = runProgram("--headless --offline --replay " + onlyTape(side));
    EXPECT_EQ(replay.exitCode, 0) << side << ": " << replay.errors;
    EXPECT_EQ(replay.line["results"], host.line["results"]) << side;
  }
}

TEST_F(NetworkMatch, HashesThatDifferEndTheMatchOnBothSidesAndBothKeepTheTape) {
  auto [host, joiner] = play("", "STICKFIGHT_TEST_SKEW_HASHES=1");
  for (const ProgramRun* run : {&host, &joiner}) {
    EXPECT_EQ(run->exitCode, 6) << run->errors;
    EXPECT_NE(run->errors.find("network match: the games went out of step"), std::string::npos) << run->errors;
    EXPECT_EQ(run->line["network"]["ended"], "the games went out of step");
    EXPECT_EQ(run->line["stopped_by"], "network");
    EXPECT_EQ(run->line["result"], nullptr);
  }
  for (const std::string side : {"host", "joiner"}) {
    const std::string tape = onlyTape(side);
    ASSERT_FALSE(tape.empty()) << side;
    const ProgramRun replay = runProgram("--headless --offline --replay " + tape);
    EXPECT_EQ(replay.exitCode, 0) << side << ": " << replay.errors;
  }
}

TEST_F(NetworkMatch, AJoinerWithNobodyToJoinAndBadAddressesAreToldSo) {
  const ProgramRun nobody = runProgram("--headless --offline --join 127.0.0.1:" + std::to_string(port) + " --data-dir " + dir + "/joiner");
  EXPECT_EQ(nobody.exitCode, 6);
  EXPECT_NE(nobody.errors.find("no game answered"), std::string::npos) << nobody.errors;
  const ProgramRun bad = runProgram("--headless --offline --join localhost:99999");
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.errors.find("--join"), std::string::npos) << bad.errors;
}
