/*
 * Turns argv into AppOptions and refuses a bad value with a message that says what would be
 * accepted. The number parsers serve the validators, the add functions bind options to their
 * fields and attach those validators, and parseCommandLine runs the parser. The probe, join and
 * window-size texts are first stored as given and split only after the parse. That last step reads
 * the parsed numbers without testing them again, so a validator and the code that splits its text
 * must be changed together.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/EventUploader.h"
#include "scenes/Arenas.h"
#include "scenes/Scenes.h"
#include "scenes/WeaponSlots.h"

namespace {
// The whole text as a number; nothing for trailing junk, NaN or infinity.
std::optional<double> finiteNumber(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // must be compared: "1.5s" would otherwise pass as 1.5. It also accepts "inf" and "nan", which
  // isfinite turns away, and reports "1e999" as out of range.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The whole text as plain digits (no sign), up to the largest 64-bit value.
std::optional<unsigned long long> wholeNumber(const std::string& text) {
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For an unsigned type from_chars takes neither "-" nor "+", so "-1" fails instead of wrapping
  // to a huge number. A value above the 64-bit limit comes back as an error, and leading zeros are
  // allowed: "007" is 7.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Seconds: any finite number, 0 or more.
CLI::Validator secondsValidator() {
  // A CLI11 validator returns an empty string to accept and a message to refuse. It may also
  // rewrite the text it is given; the ones here leave it alone.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        auto value = finiteNumber(text);
        if (value && *value >= 0) return {};
        return "'" + text + "' is refused; give a number of seconds, 0 or more";
      },
      "SECONDS");
}

// A whole number from low to high, both included; what is accepted in words.
CLI::Validator wholeValidator(unsigned long long low, unsigned long long high, const std::string& accepted) {
  // The limits and the wording are captured by copy because the validator runs during the parse,
  // long after this function's arguments are gone.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        auto value = wholeNumber(text);
        if (value && *value >= low && *value <= high) return {};
        return "'" + text + "' is refused; give " + accepted;
      },
      "N");
}

// HOST:PORT with a numeric IPv4 host, or [IPv6]:PORT; the port from 1 to 65535. An IPv6
// address without brackets would not say where its port begins.
std::optional<std::pair<std::string, int>> probeAddress(const std::string& text) {
  // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:53" splits
  // into "[::1]" and "53".
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = text.substr(0, colon);
  const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
  if (bracketed) host = host.substr(1, host.size() - 2);
  const bool ipv6 = host.find(':') != std::string::npos;
  if (ipv6 != bracketed || !AppServices::isNumericHost(host)) return std::nullopt;
  const auto port = wholeNumber(text.substr(colon + 1));
  // The range is tested on the 64-bit value, before the cast to int, so an oversized port cannot
  // wrap into a valid one.
  if (!port || *port < 1 || *port > 65535) return std::nullopt;
  return std::make_pair(host, static_cast<int>(*port));
}

std::string sceneList() {
  std::string list;
  for (const std::string& name : SceneRegistry::names()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// A finite number from low to high, both included.
CLI::Validator rangeValidator(double low, double high, const std::string& accepted) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        auto value = finiteNumber(text);
        // Both ends pass: with limits 0 and 1, "0" and "1" are accepted and "1.01" is refused,
        // while "85%" already fails in finiteNumber.
        if (value && *value >= low && *value <= high) return {};
        return "'" + text + "' is refused; give " + accepted;
      },
      "NUMBER");
}

// Anything but the empty text, which would silently mean the option was left out.
CLI::Validator nonEmptyValidator(const std::string& accepted) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        return text.empty() ? "'' is refused; give " + accepted : std::string();
      },
      "TEXT");
}

// A weapon slot that holds a weapon; the message names the ones that do.
CLI::Validator weaponSlotValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Plain digits only: no sign, no spaces.
        const auto whole = wholeNumber(text);
        // The slot is compared with the count before it is narrowed, so a huge number cannot turn
        // into a valid index. -1 stands for both text that is no number and a number beyond the
        // table; the message below must test for it before it indexes kWeaponSlotNames.
        const long long slot = whole && *whole < static_cast<unsigned long long>(kWeaponSlotCount)
                                   ? static_cast<long long>(*whole)
                                   : -1;
        if (slot >= 0 && weaponSlotFilled(static_cast<int>(slot))) return {};
        std::string what = slot >= 0
                               ? "weapon slot '" + text + "' (" + std::string(kWeaponSlotNames[slot]) + ") is empty"
                               : "no weapon slot '" + text + "'";
        return what + "; the slots that hold a weapon: " + filledWeaponSlotList();
      },
      "SLOT");
}
// The run itself: headless or in a window, the network, the seed, the log, the store.
void addRunOptions(CLI::App& app, AppOptions& options) {
  // The parser keeps references to these fields and writes them during the parse, so options must
  // outlive it. A field whose option is not given keeps its default from AppOptions.
  app.add_flag("--headless", options.headless,
               "Run the game loop without window, sound or real clock; prints one JSON line at the end");
  app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  app.add_flag("--offline", options.offline, "Behave as if the device had no network");
  // The upper limit is that of the field's own type, so 18446744073709551615 is still accepted;
  // one more overflows in wholeNumber and is refused.
  app.add_option("--seed", options.seed, "Seed of the random source (runs with the same seed repeat exactly)")
      ->check(wholeValidator(0, std::numeric_limits<unsigned long long>::max(),
                             "a whole number from 0 to " +
                                 std::to_string(std::numeric_limits<unsigned long long>::max())));
  app.add_flag("--verbose", options.verbose, "Debug log lines on stderr too (they always go to the data directory's debug.log)");
  // Taken literally as a path; an empty value would silently mean the real per-user directory.
  app.add_option("--data-dir", options.dataDir, "Directory of the stored progress (default: the per-user data directory)")
      ->check(nonEmptyValidator("a directory path"));
  app.add_option("--seconds", options.seconds, "Stop after this many simulated seconds (headless default: 10)")
      ->check(secondsValidator());
}

// What runs and how it is played: the scene, the mode, the bot, the weapons, the arena,
// the fights, the survival crowd, the daily reward's clock, a UI script. Returns --bot,
// whose bare form means fight.
CLI::Option* addPlayOptions(CLI::App& app, AppOptions& options) {
  // Built once and copied into the check, so the help text and the refusal name the same scenes.
  const std::string scenes = sceneList();
  app.add_option("--scene", options.scene, "Start in this scene instead of the start scene (" + scenes + ")")
      ->check(CLI::Validator(
          [scenes](std::string& text) -> std::string {
            if (SceneRegistry::has(text)) return {};
            return "no scene '" + text + "'; the scenes: " + scenes;
          },
          "SCENE"));
  app.add_option("--mode", options.mode, "The fight's mode")->check(CLI::IsMember({"one-player", "two-players", "survival", "online"}));
  // With zero or one value expected, a bare --bot stores an empty text and skips the membership
  // check. The option is returned so that parseCommandLine can use its count to tell a bare --bot
  // from none at all.
  CLI::Option* bot = app.add_option("--bot", options.bot,
                 "Headless only: a scripted player works the sticks (fight: pushes and lets go; idle: never touches)")
      ->expected(0, 1)
      ->check(CLI::IsMember({"fight", "idle"}));
  const std::string slots = filledWeaponSlotList();
  app.add_option("--player-weapon", options.playerWeapon, "The first fighter's weapon slot (" + slots + ")")
      ->check(weaponSlotValidator());
  app.add_option("--enemy-weapon", options.enemyWeapon, "The second fighter's weapon slot (" + slots + ")")
      ->check(weaponSlotValidator());
  // The limit follows the arena table, so a new arena needs no change here. 0 is refused because
  // the field already uses it for the rotation, which is chosen by leaving the option out.
  const int arenas = static_cast<int>(arenaTable().size());
  const std::string arenaRange = "1-" + std::to_string(arenas);
  app.add_option("--map", options.map, "Fight on this arena (" + arenaRange + ") instead of the rotation")
      ->check(wholeValidator(1, arenas, "an arena from 1 to " + std::to_string(arenas) + " (leave --map out for the rotation)"));
  app.add_option("--matches", options.matches, "Headless with --bot: play this many fights in a row")
      ->check(wholeValidator(1, 1000000, "a whole number of fights from 1 to 1000000"));
  app.add_option("--survival-crowd", options.survivalCrowd,
                 "Survival, for measuring: foes come one a second until this many are alive and stay; neither they "
                 "nor the person can die")
      ->check(wholeValidator(1, 30, "a whole number of foes from 1 to 30"));
  app.add_option("--reward-days-later", options.rewardDaysLater,
                 "The daily reward acts as if this many more days had passed (kept in the stored progress)")
      ->check(wholeValidator(1, 3650, "a whole number of days from 1 to 3650"));
  // Only an empty path is refused here; whether the script exists is not looked at during the
  // parse.
  app.add_option("--ui-script", options.uiScript,
                 "Play this UI script (one step a line: press, wait, wait-for, wait-scene, hold, drag, expect, key, "
                 "list, screenshot; see the README); the run ends with it, exit status 3 when a step fails")
      ->check(nonEmptyValidator("the path of a UI script"));
  return bot;
}

// The desktop ad network, analytics and the network check; the probe is read as given.
void addNetworkOptions(CLI::App& app, AppOptions& options, std::string& probe) {
  app.add_option("--ad-fill", options.adFill, "The desktop ad network: chance that one advert load fills (0-1)")
      ->check(rangeValidator(0, 1, "a chance from 0 to 1"));
  app.add_option("--ad-latency", options.adLatency, "The desktop ad network: seconds from a load to its answer")
      ->check(secondsValidator());
  app.add_option("--ad-close-after", options.adCloseAfter,
                 "The desktop ad network: seconds before a full-screen advert's close button shows (headless runs "
                 "close it then)")
      ->check(secondsValidator());
  app.add_option("--analytics-endpoint", options.analyticsEndpoint,
                 "Post analytics events to this https:// address, or http:// on this machine (default: nothing "
                 "leaves the machine)")
      ->check([](const std::string& url) {
        // Here too an empty result means accepted, so a refusal depends on acceptsEndpoint filling
        // in why.
        std::string why;
        return EventUploader::acceptsEndpoint(url, &why) ? std::string() : why;
      });
  app.add_option("--reachability-probe", probe,
                 "Where the network check connects, HOST:PORT with a numeric address (default 1.1.1.1:53; "
                 "--offline makes no check)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // The parsed pair is thrown away: this is only the check, and parseCommandLine calls
            // probeAddress again on the same text to store host and port.
            if (probeAddress(text)) return {};
            return "'" + text + "' is refused; give a numeric HOST:PORT, port 1-65535 (127.0.0.1:53, [::1]:53)";
          },
          "HOST:PORT"));
}

void addReplayOptions(CLI::App& app, AppOptions& options) {
  app.add_option("--replay", options.replay,
                 "Play this recorded fight again: a bare NAME.tape from the data directory's replays/, or a path; "
                 "headless, print its JSON line")
      ->check(nonEmptyValidator("the path or name of a recorded fight"));
  app.add_flag("--replay-any-version", options.replayAnyVersion,
               "With --replay: play a recording of another simulation version too, to see whether it still comes "
               "out the same");
}

// A network match, hosted on a port or joined at an address (read as given); one or the
// other. Returns --host, whose bare form means the default port.
CLI::Option* addNetworkMatchOptions(CLI::App& app, AppOptions& options, std::string& join) {
  // Port 0 is allowed here, unlike in --join: a host may let any free port be picked, but a
  // joining player has to name a real one.
  auto* host = app.add_option("--host", options.hostPort,
                              "Host a network match on this UDP port (default " + std::to_string(kDefaultNetPort) +
                                  ") and start it once a player joins; you are blue")
                   ->expected(0, 1)
                   ->check(wholeValidator(0, 65535, "a UDP port from 0 to 65535 (0: any free one)"));
  auto* joinOption = app.add_option("--join", join, "Join the network match hosted at ADDR:PORT (numeric IPv4); you are red")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            const size_t colon = text.rfind(':');
            const auto port = colon == std::string::npos ? std::nullopt : wholeNumber(text.substr(colon + 1));
            if (port && *port >= 1 && *port <= 65535 && text.find(':') == colon &&
                AppServices::isNumericHost(text.substr(0, colon)))
              return {};
            return "'" + text + "' is refused; give ADDR:PORT with a numeric IPv4 address and a port 1-65535 "
                   "(192.168.1.20:" + std::to_string(kDefaultNetPort) + ")";
          },
          "ADDR:PORT"));
  // Giving both options is a parse error, so the code after the parse never sees a host port and a
  // join address from the same command line.
  host->excludes(joinOption);
  return host;
}

// The window's own: its size (read as given), its end, its screenshot.
void addWindowOptions(CLI::App& app, AppOptions& options, std::string& windowSize) {
  app.add_option("--exit-after", options.exitAfter, "Window only: quit after this many real seconds")
      ->check(secondsValidator());
  app.add_option("--window-size", windowSize, "Window only: the window's size in points, WIDTHxHEIGHT (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // The split is at the first lower-case x. "800x600" gives 800 and 600; "800x600x2"
            // leaves "600x2" for the height, which wholeNumber refuses. The limits also keep both
            // numbers well within int for the later casts.
            size_t x = text.find('x');
            auto w = x == std::string::npos ? std::nullopt : wholeNumber(text.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : wholeNumber(text.substr(x + 1));
            if (w && h && *w >= 200 && *h >= 200 && *w <= 16384 && *h <= 16384) return {};
            return "'" + text + "' is refused; give WIDTHxHEIGHT, each from 200 to 16384 (1280x720)";
          },
          "WxH"));
  app.add_option("--screenshot", options.screenshotPath, "Window only: write a BMP screenshot to this path");
  app.add_option("--screenshot-at", options.screenshotAt, "Window only: real seconds after start for the screenshot")
      ->check(secondsValidator());
}
}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& options) {
  // Must come before addPlayOptions, which reads the scene names for the help text and for the
  // check of --scene.
  registerScenes();
  CLI::App app{"stickfight: a two-dimensional physics fighting game"};
  // These receive the raw texts by reference, so they have to live in this function until the
  // parse is done.
  std::string probe, join, windowSize;
  addRunOptions(app, options);
  CLI::Option* bot = addPlayOptions(app, options);
  addNetworkOptions(app, options, probe);
  addReplayOptions(app, options);
  CLI::Option* host = addNetworkMatchOptions(app, options, join);
  addWindowOptions(app, options, windowSize);
  // The refusal thrown by hand below is a ParseError like the parser's own, so it must stay inside
  // this try to be reported in the same way. The loop looks at argv itself because "--bot=" and
  // "--bot" with an empty next argument would both reach the parser's result as an empty text,
  // just as the bare flag does.
  try {
    // A bare --bot means fight; an empty value given to it is a mistake, which the parser
    // cannot tell from the bare flag.
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == "--bot=" || (std::string(argv[i]) == "--bot" && i + 1 < argc && !*argv[i + 1]))
        throw CLI::ValidationError("--bot", "'' is refused; give fight or idle (--bot alone: fight)");
    app.parse(argc, argv);
    // An empty text can only come from the bare flag here, since the loop above has turned away
    // the empty values.
    if (bot->count() > 0 && options.bot.empty()) options.bot = "fight";
    if (host->count() > 0 && options.hostPort < 0) options.hostPort = kDefaultNetPort;
    // The check of --join refuses an empty text, so empty means the option was not given. The same
    // holds for probe and windowSize below.
    if (!join.empty()) {
      const size_t colon = join.rfind(':');
      options.joinAddress = join.substr(0, colon);
      // The check has already found a port from 1 to 65535 after the last colon, so the optional
      // holds a value and fits an int.
      options.joinPort = static_cast<int>(*wholeNumber(join.substr(colon + 1)));
    }
    // The host is stored without its brackets: "[::1]:53" becomes host "::1" and port 53.
    if (!probe.empty()) std::tie(options.reachabilityProbeHost, options.reachabilityProbePort) = *probeAddress(probe);
    if (!windowSize.empty()) {
      size_t x = windowSize.find('x');
      options.windowWidth = static_cast<int>(*wholeNumber(windowSize.substr(0, x)));
      options.windowHeight = static_cast<int>(*wholeNumber(windowSize.substr(x + 1)));
    }
  } catch (const CLI::ParseError& e) {
    // Asking for help also arrives as a ParseError. exit prints the help or the error and returns
    // the matching code, 0 for help and non-zero for a mistake.
    return app.exit(e);
  }
  // No exit code tells the caller to go on and run the program with the filled options.
  return std::nullopt;
}
