#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AdsRuntime.h"
#include "app/FightRecorder.h"
#include "app/FightReplayer.h"
#include "app/FrameTimes.h"
#include "app/MatchDirector.h"
#include "app/NetplayClock.h"
#include "app/ReplayViewer.h"
#include "app/RunLoop.h"
#include "app/SimulationVersion.h"
#include "app/UiScriptRunner.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/platform/AppServices.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/platform/SdlBackend.h"
#include "engine/platform/ToastOverlay.h"
#include "engine/core/World.h"
#include "match/AllFindGameObjects.h"
#include "match/FightTempo.h"
#include "match/GameManager.h"
#include "match/SurvivalModeHandler.h"
#include "match/barre.h"
#include "menus/DailyRewards.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/PlayFriendPanel.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"
#include "scenes/WeaponSlots.h"

namespace {
// SIGTERM or SIGINT received: a run ends after the frame it is in (a replay's fast-forward
// or jump within a frame gives up early).
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int signal) { stopSignal = signal; }

void catchStopSignals() {
  stopSignal = 0;
  std::signal(SIGTERM, onStopSignal);
  std::signal(SIGINT, onStopSignal);
}

// Taken while the program's statics are set up, before main.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

std::string dataDirectory(const AppOptions& options) {
  return options.dataDir.empty() ? PreferenceStore::defaultDirectory("stickfight", "stickfight") : options.dataDir;
}

// The debug log file sits beside the store; the store says itself when it cannot be used.
void openStore(const AppOptions& options) {
  std::string dir = dataDirectory(options);
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Log::openFile((std::filesystem::absolute(dir, ec) / "debug.log").string());
  }
  PreferenceStore::global().open(dir);
}

void prepare(const AppOptions& options, bool headless) {
  // Past a file-size limit a write fails (EFBIG) like one on a full disk, which the store
  // and the log handle; the signal's default action would kill the program mid-write.
  std::signal(SIGXFSZ, SIG_IGN);
  Log::setVerbose(options.verbose);
  Random::seed(options.seed.value_or(static_cast<unsigned long long>(
      headless ? 1 : std::chrono::steady_clock::now().time_since_epoch().count())));
  openStore(options);
  if (options.rewardDaysLater > 0)
    DailyRewards::ShiftDebugClock(options.rewardDaysLater * DailyRewards::kSecondsPerDay);
  // Headless runs never touch the network: they are online unless told otherwise.
  if (options.offline)
    AppServices::instance().setReachabilityOverride(false);
  else if (headless)
    AppServices::instance().setReachabilityOverride(true);
  if (!options.reachabilityProbeHost.empty())
    AppServices::instance().setReachabilityProbe(options.reachabilityProbeHost, options.reachabilityProbePort);
  // A friend's game is found on the network only when the game may use it; headless runs
  // and --offline keep announcements on this machine.
  PlayFriendPanel::LoopbackOnly = options.offline || headless;
  // Games of another simulation version fight differently: listed, but not joinable.
  PlayFriendPanel::SimVersion = kSimulationVersion;
  registerScenes();
  applyFightOptions(options);
}

// The script of --ui-script, read before anything starts; a fault in it ends the run.
struct ScriptLoad {
  std::unique_ptr<UiScriptRunner> runner;
  int exitCode = 0;  // non-zero: leave with this
};

ScriptLoad loadUiScript(const AppOptions& options, bool headless) {
  ScriptLoad load;
  if (options.uiScript.empty()) return load;
  UiScript::Parsed parsed = UiScript::load(options.uiScript);
  if (!parsed.script) {
    std::fprintf(stderr, "--ui-script: %s\n", parsed.error.c_str());
    load.exitCode = parsed.unreadable ? 2 : kUiScriptFailedExit;
    return load;
  }
  load.runner = std::make_unique<UiScriptRunner>(std::move(*parsed.script), !headless);
  return load;
}

std::string startScene(const AppOptions& options) {
  return options.scene.empty() ? std::string(kStartScene) : options.scene;
}

// The tape of --replay, read before anything starts; a refused one ends the run unplayed.
// A bare name is one of the data directory's recordings; a path with a directory part is
// read where it points. "." and ".." are no recording's name: they would leave replays/.
std::optional<FightTape> loadReplay(const AppOptions& options, int& exitCode) {
  if (options.replay.empty()) return std::nullopt;
  FightTapeRead read;
  if (options.replay == "." || options.replay == "..") {
    read.error = "not the name of a recording; give NAME.tape from the data directory's replays/, or a path";
  } else if (options.replay.find('/') == std::string::npos) {
    const std::string replays = FightRecorder::directoryIn(dataDirectory(options));
    if (replays.empty())
      read.error = "no data directory to find it in; give its path";
    else
      read = readFightTape((std::filesystem::path(replays) / options.replay).string(), options.replayAnyVersion);
  } else {
    read = readFightTape(options.replay, options.replayAnyVersion);
  }
  if (!read.tape) {
    std::fprintf(stderr, "--replay %s: %s; nothing was played\n", options.replay.c_str(), read.error.c_str());
    exitCode = kReplayRefusedExit;
  }
  return std::move(read.tape);
}

// A replay keeps nothing: no store file, no log file, no analytics.
void prepareReplay(const AppOptions& options) {
  Log::setVerbose(options.verbose);
  AppServices::instance().setReachabilityOverride(!options.offline);
  registerScenes();
}

std::string hex(unsigned long long v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", v);
  return text;
}

// Where the replay's simulation first left the recording's: in the JSON line, only when it did.
void reportStateDifference(const FightReplayer& replayer, nlohmann::json& line) {
  if (replayer.firstDifferingFrame() < 0) return;
  line["state_differs"] = {{"frame", replayer.firstDifferingFrame()},
                           {"recorded_hash", hex(replayer.recordedHash())},
                           {"replayed_hash", hex(replayer.replayedHash())}};
}

// Whether the replay came to the recorded result with the recorded state all the way;
// says how it differs when not.
bool replayMatches(const FightTape& tape, const FightReplayer& replayer, const nlohmann::json& results) {
  const nlohmann::json recorded = nlohmann::json::parse(tape.result, nullptr, false);
  // A network match cut off before its result was recorded with none.
  const bool sameResult = results.empty() ? recorded.is_null() : results[0] == recorded;
  if (!sameResult)
    std::fprintf(stderr, "--replay: the fight came out differently from the recording\n  recorded: %s\n  replayed: %s\n",
                 tape.result.c_str(), results.empty() ? "no result" : results[0].dump().c_str());
  if (replayer.firstDifferingFrame() >= 0)
    std::fprintf(stderr,
                 "--replay: the simulation's state differs from the recording's after frame %ld of %zu (hash "
                 "recorded %s, replayed %s)\n",
                 replayer.firstDifferingFrame(), replayer.frames(), hex(replayer.recordedHash()).c_str(),
                 hex(replayer.replayedHash()).c_str());
  return sameResult && replayer.firstDifferingFrame() < 0;
}

// Headless, a tape plays a recorded frame each frame, as fast as they run.
class HeadlessPlayback : public TapePlayback {
 public:
  HeadlessPlayback(World& world, FightTape tape) : replayer_(std::move(tape)) { replayer_.start(world); }
  bool finished() const override { return replayer_.finished(); }
  void playFrame(World& world, double) override { replayer_.runFrame(world); }
  // The result's hash: taken where the recording took it, before the frame after the last.
  void afterEnd(World& world) override { replayer_.checkHash(world); }
  const FightReplayer& replayer() const override { return replayer_; }

 private:
  FightReplayer replayer_;
};

// The headless clock: fixed frames of kHeadlessFrameSeconds as fast as they run, until the
// fights are played, the script ends or the run's seconds are up.
class HeadlessClock : public RunFrontEnd {
 public:
  explicit HeadlessClock(const std::optional<FightTape>& replay) : replay_(replay) {}

  // Frames' real time counts too: a run left paused (a result, the no-connection wait) ends.
  void setLimit(double seconds) { limit_ = seconds; }

  bool hasWindow() const override { return false; }
  std::optional<double> advanceClock(World&) override { return kHeadlessFrameSeconds; }
  double scriptSeconds(const World& world) const override { return world.time().realtime; }
  bool frameStarts(World& world, double) override {
    return std::max(world.time().time, world.time().realtime) < limit_ - 1e-9;
  }
  std::unique_ptr<TapePlayback> play(World& world, FightTape tape) override {
    return std::make_unique<HeadlessPlayback>(world, std::move(tape));
  }
  double wallSeconds(const World&) const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  }
  void report(const RunLoop& run, RunEnd end, nlohmann::json& line) override;
  int exitStatus(const RunLoop& run) override {
    if (replay_ && !replayMatches(*replay_, run.playback()->replayer(), run.director().results()))
      return kReplayDiffersExit;
    return 0;
  }

 private:
  const std::optional<FightTape>& replay_;
  double limit_ = 0;
  const std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};

// A fight stopped before its result: where it stood.
void reportUnfinishedFight(nlohmann::json& line) {
  line["result"] = nullptr;
  if (GameManager::Survival && GameManager::instance) {
    line["kills"] = GameManager::instance->EnemyKillCount();
    line["best_score"] = GameManager::instance->HighestKilledEnemy();
  }
  if (GameManager::instance && GameManager::instance->PlayerHeathBar && GameManager::instance->EnemyhealthBar) {
    line["first_hp"] = GameManager::instance->PlayerHeathBar->Hp;
    line["second_hp"] = GameManager::instance->EnemyhealthBar->Hp;
  }
  if (AllFindGameObjects* registry = AllFindGameObjects::instance) {
    line["first_weapon"] = heldWeaponClass(registry->PlayerGuns);
    line["second_weapon"] = heldWeaponClass(registry->EnemyGuns);
  }
  addSelectionReport(line);
}

void HeadlessClock::report(const RunLoop& run, RunEnd end, nlohmann::json& line) {
  const nlohmann::json& results = run.director().results();
  line["stopped_by"] = stopSignal ? (stopSignal == SIGINT ? "SIGINT" : "SIGTERM")
                      : end == RunEnd::FrontEnd ? "seconds"
                      : end == RunEnd::Script ? "ui-script"
                      : results.empty() ? "game" : "result";
  if (!results.empty()) {
    line["results"] = results;
    // The last fight's figures, at the top level too.
    for (auto& [key, value] : results.back().items()) line[key] = value;
  } else if (run.world().sceneName() == kFightScene) {
    reportUnfinishedFight(line);
  }
  line["coins"] = MainMenuController::UserCoins();
  if (replay_) reportStateDifference(run.playback()->replayer(), line);
}

// The session of --host or --join; none, after saying why, when it cannot be opened.
std::unique_ptr<LockstepSession> openNetworkSession(const AppOptions& options) {
  std::string error;
  std::unique_ptr<LockstepSession> session = NetplayClock::openSession(options, error);
  if (!session) std::fprintf(stderr, "%s: %s\n", options.hostPort >= 0 ? "--host" : "--join", error.c_str());
  return session;
}

int runHeadless(const AppOptions& options) {
  catchStopSignals();
  int refused = 0;
  std::optional<FightTape> tape = loadReplay(options, refused);
  if (refused) return refused;
  ScriptLoad script = loadUiScript(options, true);
  if (script.exitCode) return script.exitCode;
  UiScriptRunner* runner = script.runner.get();
  if (tape)
    prepareReplay(options);
  else
    prepare(options, true);
  std::unique_ptr<LockstepSession> session;
  if (!tape && options.networkMatch() && !(session = openNetworkSession(options))) return 2;
  HeadlessClock clock(tape);
  AdsRuntime ads(options, tape ? std::string() : dataDirectory(options), true);
  World world;
  ads.attach(world);
  RunLoop loop(world, ads, options, runner);
  if (tape) {
    loop.play(clock.play(world, *tape));
  } else {
    if (!SceneRegistry::has(startScene(options))) {
      Log::error("Unknown scene '" + startScene(options) + "'");
      return 2;
    }
    loop.recordFights(dataDirectory(options));
    // A network match starts no scene of its own: its fight loads when the host says go.
    if (!session) world.loadSceneNow(startScene(options));
  }
  // Without fights to finish or a script to play, a headless run lasts 10 simulated
  // seconds by default; a replay that misses its result stops a little after its end.
  double limit = options.seconds > 0 ? options.seconds : (options.bot.empty() && !runner ? 10.0 : 1e9);
  if (tape) limit = world.time().time + loop.playback()->replayer().seconds() + kAfterResultSeconds + 1;
  clock.setLimit(limit);
  if (session) {
    NetplayClock network(std::move(session), clock, loop);
    return loop.run(network);
  }
  return loop.run(clock);
}

// In the window a tape plays at its recorded pace, worked by the replay controls.
class WindowPlayback : public TapePlayback {
 public:
  WindowPlayback(World& world, FightTape tape, Input& controls) : viewer_(world, std::move(tape)), controls_(controls) {}
  bool finished() const override { return viewer_.finished(); }
  void playFrame(World&, double seconds) override {
    viewer_.control(controls_);
    viewer_.advance(seconds);
  }
  const FightReplayer& replayer() const override { return viewer_.replayer(); }

 private:
  ReplayViewer viewer_;
  Input& controls_;
};

// The window's clock: the real time between frames, the display's beat pacing them. A
// minimised game is suspended, as a phone would: no frames, no clock.
class WindowClock : public RunFrontEnd {
 public:
  WindowClock(const AppOptions& options, Platform& platform, bool hidden)
      : options_(options), platform_(platform), hidden_(hidden) {}
  ~WindowClock() override { FightTempo::shared().setEnabled(false); }

  // Called just before the first frame: the clock starts there.
  void start() {
    FightTempo::shared().setEnabled(true);
    platform_.realDeltaSeconds();
    lastFrameEnd_ = std::chrono::steady_clock::now();
  }

  bool hasWindow() const override { return true; }
  // The window's input while a tape plays: the game sees only the tape's.
  bool takeEvents(World& world, bool watching) override {
    return watching ? platform_.pumpEvents(controls_) : platform_.pumpEvents(world);
  }
  std::optional<double> advanceClock(World& world) override;
  double scriptSeconds(const World&) const override { return realElapsed_; }
  bool frameStarts(World&, double) override {
    AppServices::instance().advanceToast(static_cast<float>(realDelta_));
    return true;
  }
  bool frameEnded(World& world) override;
  std::unique_ptr<TapePlayback> play(World& world, FightTape tape) override {
    return std::make_unique<WindowPlayback>(world, std::move(tape), controls_);
  }
  double wallSeconds(const World&) const override { return realElapsed_; }
  void report(const RunLoop& run, RunEnd end, nlohmann::json& line) override;

 private:
  void takeScreenshot(World& world);

  const AppOptions& options_;
  Platform& platform_;
  const bool hidden_;
  Input controls_;
  double realElapsed_ = 0;
  double realDelta_ = 0;  // the coming frame's real seconds, before the fight's tempo
  bool screenshotTaken_ = false;
  long framesBefore_ = 0;
  FrameTimes frameTimes_, frameWork_;
  std::chrono::steady_clock::time_point lastFrameEnd_{};
  std::chrono::steady_clock::time_point firstFrameEnd_{};
};

std::optional<double> WindowClock::advanceClock(World& world) {
  if (platform_.minimized() && !hidden_) {
    Platform::idle();
    platform_.realDeltaSeconds();
    lastFrameEnd_ = std::chrono::steady_clock::now();
    return std::nullopt;
  }
  const double dt = platform_.realDeltaSeconds();
  realElapsed_ += dt;
  realDelta_ = dt;
  framesBefore_ = world.graphics().backend().framesDrawn();
  // A blow's freeze and the deciding blow's slow motion stretch the frames the
  // simulation's time is spread over; the steps themselves stay the same.
  return FightTempo::shared().advance(dt);
}

bool WindowClock::frameEnded(World& world) {
  auto frameEnd = std::chrono::steady_clock::now();
  if (firstFrameEnd_ == std::chrono::steady_clock::time_point{}) firstFrameEnd_ = frameEnd;
  double interval = std::chrono::duration<double>(frameEnd - lastFrameEnd_).count();
  frameTimes_.add(interval);
  // The frame's own work: its interval less the sleep to the display's beat at its end
  // (a frame not drawn, as while a replay jumps, slept none).
  const DrawBackend& drawn = world.graphics().backend();
  double waited = drawn.framesDrawn() != framesBefore_ ? drawn.lastPacingWaitSeconds() : 0.0;
  frameWork_.add(std::max(0.0, interval - waited));
  lastFrameEnd_ = frameEnd;
  if (!options_.screenshotPath.empty() && !screenshotTaken_ && realElapsed_ >= options_.screenshotAt)
    takeScreenshot(world);
  if (options_.exitAfter > 0 && realElapsed_ >= options_.exitAfter) return false;
  return !(options_.seconds > 0 && world.time().time >= options_.seconds);
}

void WindowClock::takeScreenshot(World& world) {
  screenshotTaken_ = world.graphics().backend().saveScreenshot(options_.screenshotPath);
  if (!screenshotTaken_) Log::error("Could not write the screenshot " + options_.screenshotPath);
  lastFrameEnd_ = std::chrono::steady_clock::now();  // writing the file is no frame's work
}

void WindowClock::report(const RunLoop& run, RunEnd, nlohmann::json& line) {
  line["frames_drawn"] = run.world().graphics().backend().framesDrawn();
  frameTimes_.report(line);
  frameWork_.reportQuantiles(line, "frame_work_ms");
  if (firstFrameEnd_ != std::chrono::steady_clock::time_point{}) {
    // From the program's start (its static set-up, just after the loader) to the end
    // of the start scene's first frame; the clock reading lets a launcher add the
    // time before that.
    line["first_frame_ms"] = milliRounded(std::chrono::duration<double, std::milli>(firstFrameEnd_ - kProgramStart).count());
    line["first_frame_clock_ns"] =
        std::chrono::duration_cast<std::chrono::nanoseconds>(firstFrameEnd_.time_since_epoch()).count();
  }
  if (run.playback()) line["replay_seconds"] = milliRounded(run.playback()->replayer().secondsPlayed());
}

// The window, the sound device and the platform, set up before the run and closed after it.
int runInWindow(const AppOptions& options, std::optional<FightTape> tape, UiScriptRunner* runner) {
  SdlBackendOptions windowOptions;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  // Only a run that takes screenshots pays for frames that can be read back.
  windowOptions.readBack = !options.screenshotPath.empty() || runner != nullptr;
  auto backend = SdlBackend::create(windowOptions);
  if (!backend) return 1;
  SDL_Window* window = backend->window();
  AdsRuntime ads(options, tape ? std::string() : dataDirectory(options), false);
  World world;
  world.graphics().setBackend(std::move(backend));
  installToastOverlay(world.graphics());
  ads.attach(world);
  world.audio().openDevice();
  Platform platform(window);
  if (!tape && !SceneRegistry::has(startScene(options))) {
    Log::error("Unknown scene '" + startScene(options) + "'");
    return 2;
  }
  std::unique_ptr<LockstepSession> session;
  if (!tape && options.networkMatch() && !(session = openNetworkSession(options))) return 2;
  WindowClock clock(options, platform, windowOptions.hidden);
  RunLoop loop(world, ads, options, runner);
  // A replay plays what it was given; any other run records its fights.
  if (!tape) loop.recordFights(dataDirectory(options));
  platform.pumpEvents(world);
  if (tape)
    loop.play(clock.play(world, std::move(*tape)));
  else
    world.loadSceneNow(startScene(options));
  clock.start();
  // Always there in a window, so the menu can start a match; without a session it is the
  // window's clock.
  NetplayClock network(std::move(session), clock, loop);
  // The menu's PLAY A FRIEND panel opens its match through this clock, with the player's
  // current skin and weapon, ready at once; the host's seed picks the arena.
  PlayFriendPanel::startMatch = [&network](const FriendMatchRequest& asked) {
    NetplayClock::SessionRequest request;
    request.host = asked.host;
    request.address = asked.address;
    request.port = asked.port;
    request.choice.skin = static_cast<std::uint8_t>(SelectionManager::SelectedPlayerSkin);
    request.choice.weapon = static_cast<std::uint8_t>(SelectionManager::SelectedPlayerWeapon);
    request.choice.ready = true;
    request.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return network.startSession(request);
  };
  const int exitCode = loop.run(network);
  PlayFriendPanel::startMatch = nullptr;
  return exitCode;
}

int runWindow(const AppOptions& options) {
  // Ours rather than the video library's (which only queues a quit for the next frame): a
  // replay's fast-forward or jump, inside one frame, hears it too.
  catchStopSignals();
  int refused = 0;
  std::optional<FightTape> tape = loadReplay(options, refused);
  if (refused) return refused;
  ScriptLoad script = loadUiScript(options, false);
  if (script.exitCode) return script.exitCode;
  // The sound device's libraries load beside the video's start (waited for, if need be,
  // when the device opens).
  std::future<void> audioLibraries = std::async(std::launch::async, &AudioSystem::preloadDevice);
  if (!Platform::initVideo()) return 1;
  if (tape)
    prepareReplay(options);
  else
    prepare(options, false);
  const int exitCode = runInWindow(options, std::move(tape), script.runner.get());
  Platform::shutdown();
  return exitCode;
}
}  // namespace

void applyFightOptions(const AppOptions& options) {
  GameManager::OnePlayer = options.mode == "one-player" || options.mode == "online";
  GameManager::Survival = options.mode == "survival";
  GameManager::OnlineMode = options.mode == "online";
  SurvivalModeHandler::HeldCrowd = options.survivalCrowd;
  // A fight started directly shows the controls the player chose, as from the menu.
  GameManager::UseEffectBtn = MainMenuController::EffectValue();
  SelectionManager::SelectedPlayerWeapon = options.playerWeapon;
  SelectionManager::SelectedEnemyWeapon = options.enemyWeapon;
  if (options.map > 0) {
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = options.map;
  }
}

bool stopRequested() { return stopSignal != 0; }

int runGame(const AppOptions& options) { return options.headless ? runHeadless(options) : runWindow(options); }
