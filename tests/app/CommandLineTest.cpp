/*
 * Feeds word lists to the command-line parser and checks the exit code, the error text and the
 * options it fills in. One helper builds the argument array, captures what goes to stderr and
 * returns all three together, so the tests need no process of their own. An empty exit code means
 * the program would go on to run; a set one means it would stop, with zero for help and non-zero
 * for a refused value.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

struct Parse {
  std::optional<int> exitCode;
  std::string errors;
  AppOptions options;
};

// Takes the words by value because argv needs writable characters. The pointers lead into these
// strings, so the program name goes in first: inserting it after the loop could move them.
Parse parse(std::vector<std::string> words) {
  words.insert(words.begin(), "stickfight");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  Parse result;
  ::testing::internal::CaptureStderr();
  result.exitCode = parseCommandLine(static_cast<int>(argv.size()), argv.data(), result.options);
  result.errors = ::testing::internal::GetCapturedStderr();
  return result;
}

// Every bad value: one line naming the option, the value and what would be taken.
TEST(CommandLine, BadValuesAreRefusedNamingOptionValueAndWhatIsAccepted) {
  struct Case {
    std::string option, value, accepted;
    size_t longest = 160;  // the weapon slots list every filled slot
  };
  // Several values are ones a plain number conversion would let through: "nan" compares false with
  // both bounds, "1e400" overflows a double, "3s" has a valid start, " 13" and "+1" have a lead
  // that strtol skips, and 18446744073709551616 is one past the largest 64-bit seed.
  const std::vector<Case> cases = {
      {"--seconds", "-1", "0 or more"},
      {"--seconds", "nan", "0 or more"},
      {"--seconds", "inf", "0 or more"},
      {"--seconds", "1e400", "0 or more"},
      {"--seconds", "3s", "0 or more"},
      {"--exit-after", "-0.5", "0 or more"},
      {"--ad-close-after", "-2", "0 or more"},
      {"--matches", "0", "from 1 to"},
      {"--matches", "2.5", "from 1 to"},
      {"--seed", "-1", "from 0 to 18446744073709551615"},
      {"--seed", "18446744073709551616", "from 0 to 18446744073709551615"},
      {"--map", "0", "from 1 to 8"},
      {"--map", "9", "from 1 to 8"},
      {"--scene", "Nope", "GamePlayNew"},
      {"--ad-fill", "nan", "from 0 to 1"},
      {"--ad-fill", "1.5", "from 0 to 1"},
      {"--ad-latency", "nan", "0 or more"},
      {"--replay", "", "recorded fight"},
      {"--ui-script", "", "UI script"},
      {"--data-dir", "", "directory"},
      {"--bot", "", "fight"},
      {"--player-weapon", " 13", "hold a weapon", 320},
      {"--enemy-weapon", "+1", "hold a weapon", 320},
      {"--reachability-probe", "127.0.0.1", "HOST:PORT"},
      {"--reachability-probe", "localhost:53", "HOST:PORT"},
      {"--reachability-probe", "127.0.0.1:0", "port 1-65535"},
      {"--reachability-probe", "127.0.0.1:65536", "port 1-65535"},
      {"--reachability-probe", "127.0.0.1:5x", "port 1-65535"},
      {"--reachability-probe", "::1:53", "[::1]:53"},
      {"--reachability-probe", "[127.0.0.1]:53", "[::1]:53"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.value);
    Parse p = parse({"--headless", c.option, c.value});
    ASSERT_TRUE(p.exitCode.has_value());
    EXPECT_NE(*p.exitCode, 0);
    // Only the first line is judged; without a line break, find gives npos and substr takes the
    // whole text.
    const std::string firstLine = p.errors.substr(0, p.errors.find('\n'));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(firstLine.rfind(c.option + ":", 0), 0u) << p.errors;
    // With the quotes included, an empty value must still show up, as ''.
    EXPECT_NE(firstLine.find("'" + c.value + "'"), std::string::npos) << p.errors;
    EXPECT_NE(firstLine.find(c.accepted), std::string::npos) << p.errors;
    EXPECT_LT(firstLine.size(), c.longest) << p.errors;
  }
}

TEST(CommandLine, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  Parse p = parse({"--seed", "18446744073709551615", "--map", "4", "--matches", "1", "--seconds", "1e12",
                   "--scene", "MainMenu"});
  ASSERT_FALSE(p.exitCode.has_value()) << p.errors;
  // The largest 64-bit value has to arrive exactly; on the way through a double it would round up
  // to 2^64.
  EXPECT_EQ(p.options.seed, 18446744073709551615ull);
  EXPECT_EQ(p.options.map, 4);
  EXPECT_EQ(p.options.seconds, 1e12);
  EXPECT_EQ(p.options.scene, "MainMenu");
  // The brackets only separate an IPv6 address from its port: "[::1]:1" gives host "::1" and port
  // 1.
  for (const auto& [given, host, port] : {std::tuple{"127.0.0.1:65535", "127.0.0.1", 65535},
                                          std::tuple{"[::1]:1", "::1", 1}}) {
    Parse probe = parse({"--reachability-probe", given});
    ASSERT_FALSE(probe.exitCode.has_value()) << probe.errors;
    EXPECT_EQ(probe.options.reachabilityProbeHost, host);
    EXPECT_EQ(probe.options.reachabilityProbePort, port);
  }
}

TEST(CommandLine, HelpListsTheScenes) {
  ::testing::internal::CaptureStdout();
  // Help counts as success, and its text must go to stdout, which is captured here while the
  // helper captures stderr separately.
  Parse p = parse({"--help"});
  std::string help = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(p.exitCode.has_value());
  EXPECT_EQ(*p.exitCode, 0);
  for (const char* scene : {"Splash", "MainMenu", "GamePlayNew"}) EXPECT_NE(help.find(scene), std::string::npos) << help;
}

}  // namespace
