// The recorded fights in tests/replays must still come out as recorded. A change that
// alters the game's behaviour on purpose records them again (make replays).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string lineStarting(const fs::path& tape, const std::string& start) {
  std::ifstream in(tape);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(start, 0) == 0) return line.substr(start.size());
  return {};
}

TEST(ReplayCorpus, EveryRecordedFightComesOutAsRecorded) {
  // Recorded on x86-64 and played as they are on every processor and compiler, as any tape
  // of the same simulation version: Box2D and our code are built without fused
  // multiply-adds and with the engine's own maths, so arm64 makes the very same fights
  // (docs/android.md).
  std::set<std::string> modes;
  int played = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(STICKFIGHT_SOURCE_DIR) / "tests" / "replays")) {
    if (entry.path().extension() != ".tape") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string command = std::string(std::getenv("STICKFIGHT_BIN")) +
                                " --headless --replay " + entry.path().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
        << out << "\nIf the game's behaviour changed on purpose, record the fights again: make replays";
    // The JSON line is the last line out.
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const size_t last = out.rfind('\n');
    const nlohmann::json line =
        nlohmann::json::parse(last == std::string::npos ? out : out.substr(last + 1), nullptr, false);
    ASSERT_TRUE(line.is_object()) << out;
    EXPECT_EQ(line["results"][0], nlohmann::json::parse(lineStarting(entry.path(), "result ")));
    // The simulation was the recorded one all along: every hash on the tape (one a second
    // and the result's) came out equal.
    EXPECT_FALSE(line.contains("state_differs")) << out;
    const long frames = std::atol(lineStarting(entry.path(), "frames ").c_str());
    EXPECT_EQ(std::atol(lineStarting(entry.path(), "hashes ").c_str()), (frames - 1) / 60 + 1);
    modes.insert(lineStarting(entry.path(), "mode "));
    ++played;
  }
  EXPECT_GE(played, 1);
  EXPECT_EQ(modes, (std::set<std::string>{"one-player", "two-players", "survival"}));
}

}  // namespace
