#pragma once
// The program's options, parsed from the command line.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  bool offline = false;
  std::optional<unsigned long long> seed;
  bool verbose = false;  // debug log lines on stderr too
  std::string dataDir;  // empty: the per-user data directory
  double seconds = 0;   // stop after this many simulated seconds (0: headless default / never in a window)
  std::string scene;    // empty: the start scene
  // The fight: the mode, the scripted player of headless runs and both weapon choices.
  std::string mode = "one-player";  // one-player | two-players | survival | online
  std::string bot;                  // empty: none; "fight" or "idle"
  int playerWeapon = 0;             // weapon selection indexes
  int enemyWeapon = 0;
  int map = 0;      // 0: the rotation of arenas; k: always the k-th arena
  int matches = 1;  // headless with --bot: fights in a row, a rematch after each result
  // Survival, for measuring: foes come until this many are alive and stay; nobody dies (0: off).
  int survivalCrowd = 0;
  // The seven-day reward acts as if this many more days had passed (kept in its debug clock).
  int rewardDaysLater = 0;
  // A UI script to play (headless or in a window); the run ends with it.
  std::string uiScript;
  // The desktop ad network: the chance that a load fills (0-1), its seconds to answer and the
  // seconds before a full-screen advert's close button shows (headless runs close it then).
  double adFill = 0.85;
  double adLatency = 0.6;
  double adCloseAfter = 3.0;
  // Where analytics events are posted (http or https); empty: they stay on the machine.
  std::string analyticsEndpoint;
  // The address the reachability check connects to (a numeric host); empty: the built-in one.
  std::string reachabilityProbeHost;
  int reachabilityProbePort = 0;
  // Play this recorded fight again instead of starting the game; anyVersion plays a tape of
  // another simulation version too (a developer's check of whether a change really altered
  // a recorded fight), which then says where it parts from the recording.
  std::string replay;
  bool replayAnyVersion = false;
  // A network match: host on this UDP port (-1: not hosting; 0: any free one), or join address:port.
  // Straight into it, headless or in a window; --bot steers the local fighter.
  int hostPort = -1;
  std::string joinAddress;
  int joinPort = 0;
  bool networkMatch() const { return hostPort >= 0 || !joinAddress.empty(); }
  // Window runs only: stop after this many real seconds, and write a screenshot.
  double exitAfter = 0;
  int windowWidth = 1280, windowHeight = 720;
  std::string screenshotPath;
  double screenshotAt = 2;
};

// The port a network host listens on when --host names none.
constexpr int kDefaultNetPort = 47800;

// Parses argv. Returns the exit code to leave with when the program should not run
// (after --help or on a bad option), otherwise nothing.
std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& options);
