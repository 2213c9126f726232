// The friend panel through the real program and a UI script: the address field's refusals,
// what both sides say without a network session, and a game announced on this machine turning up in the join
// list, marked when its version differs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/platform/LanDiscovery.h"
#include "menus/PlayFriendPanel.h"

namespace {

// Each test gets an empty data directory of its own, so the program starts with nothing stored and
// asks the control question that kOpen answers.
class PlayFriendJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/stickfight-friend-XXXXXX";
    // mkdtemp writes the final name over the X's, so pattern has to be a writable array, not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The exit status is dropped here; callers judge the run by its JSON. A pipe that fails to open
  // gives null and unparsable output a discarded value, and neither is an object.
  nlohmann::json play(const std::string& script) {
    const std::string file = dir + "/script.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(file) << script;
    const std::string command = std::string(std::getenv("STICKFIGHT_BIN")) +
                                " --headless --offline --seconds 900 --data-dir " + dir + " --ui-script " + file +
                                " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return nlohmann::json::parse(out, nullptr, false);
  }

  std::string dir;
};

const char* kOpen =
    "wait-scene MainMenu\n"
    "press ControlOk\n"
    "press \"PLAY A FRIEND\"\n"
    "wait 0.5\n";

TEST_F(PlayFriendJourneyTest, AddressFieldRefusesWhatIsNoAddressAndBothSidesSayWhenThereIsNoSession) {
  const nlohmann::json line = play(std::string(kOpen) +
                                   "press JOIN\n"
                                   "type \"10.0.0.1:99999\"\n"
                                   "press FriendJoinTyped\n"
                                   "expect FriendStatus \"Type an address like 192.168.1.20:47800\"\n"
                                   "key Backspace\n"
                                   "key Backspace\n"
                                   "type 9\n"
                                   "expect TypedAddress \"10.0.0.1:9999\"\n"
                                   "press FriendJoinTyped\n"
                                   "expect FriendStatus \"Playing a friend is not in this build\"\n"
                                   "press FriendBack\n"
                                   "press HOST\n"
                                   "expect FriendStatus \"Playing a friend is not in this build\"\n");
  // Must stay fatal and come first: looking up a key in a const value that is no object throws.
  ASSERT_TRUE(line.is_object());
  EXPECT_FALSE(line["ui_script"].contains("error")) << line["ui_script"].dump();
  // Also catches a script that ended early without reporting an error.
  EXPECT_EQ(line["ui_script"]["steps_done"], line["ui_script"]["steps"]);
}

TEST_F(PlayFriendJourneyTest, JoinListShowsAGameAnnouncedOnThisMachine) {
  std::atomic<bool> stop{false};
  std::thread announcing([&] {
    LanAnnouncer announcer({PlayFriendPanel::kGameName, 42, 47900, "Kitchen tablet"},
                           PlayFriendPanel::kDiscoveryPort, lanBroadcastAddresses(true), 0.02);
    while (!stop) {
      announcer.tick(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // Blocks until the program exits, so announcements go on for the whole wait.
  const nlohmann::json line = play(std::string(kOpen) +
                                   "press JOIN\n"
                                   "wait-for FriendGame1 600\n"
                                   "expect FriendGame1 \"Kitchen tablet   127.0.0.1:47900   (other version)\"\n");
  // Set before the join, which would otherwise never return. Both come before the assertions,
  // because a fatal one returns early and destroying a joinable thread terminates the process.
  stop = true;
  announcing.join();
  ASSERT_TRUE(line.is_object());
  EXPECT_FALSE(line["ui_script"].contains("error")) << line["ui_script"].dump();
  EXPECT_EQ(line["ui_script"]["steps_done"], line["ui_script"]["steps"]);
}
}  // namespace
