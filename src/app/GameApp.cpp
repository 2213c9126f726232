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
#include "app/ReplayViewer.h"
#include "app/MatchDirector.h"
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

double milliRounded(double v) { return std::round(v * 1000.0) / 1000.0; }

// The clocks of a finished run, the start of its closing JSON line.
nlohmann::json clockReport(const World& world, double wallSeconds) {
  nlohmann::json line;
  line["frames"] = world.time().frameCount;
  line["physics_steps"] = world.time().physicsStepCount;
  line["simulated_seconds"] = milliRounded(world.time().time);
  line["wall_seconds"] = milliRounded(wallSeconds);
  return line;
}

std::string dataDirectory(const AppOptions& options) {
  return options.dataDir.empty() ? PreferenceStore::defaultDirectory("stickfight", "stickfight") : options.dataDir;
}

constexpr float kStoreNoticeSeconds = 5;
// At exit, how long saves kept back by another program's lock may still wait.
constexpr std::chrono::milliseconds kExitSavePatience{2000};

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

// Once a frame: saves kept back are retried, and a store problem is shown once.
void tendStore(bool window) {
  PreferenceStore& store = PreferenceStore::global();
  store.retryPending();
  const std::string notice = store.takeNotice();
  if (window && !notice.empty()) AppServices::instance().showToast(notice, kStoreNoticeSeconds);
}

// Saves still waiting get a last chance; the JSON line says how the store ended.
std::string closeStore() {
  PreferenceStore& store = PreferenceStore::global();
  if (!store.flush(kExitSavePatience)) {
    Log::error("Preferences: " + std::to_string(store.pendingWrites()) +
               " change(s) could not be saved by exit: " + store.pendingReason());
    return "unsaved";
  }
  return PreferenceStore::statusName(store.status());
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

// A failed step: one line on stderr naming it.
void reportScriptFailure(const UiScriptRunner* runner) {
  if (runner && runner->failed()) std::fprintf(stderr, "ui-script failed: %s\n", runner->error().c_str());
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
      read = readFightTape((std::filesystem::path(replays) / options.replay).string(), options.replayAnyBuild);
  } else {
    read = readFightTape(options.replay, options.replayAnyBuild);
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
  const bool sameResult = !results.empty() && results[0] == recorded;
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

// "Watch again": the last fight plays again on an in-memory store; afterwards the player's
// store, selections and recording come back. Only offered while the progress is all saved
// in its file, so that nothing held in memory alone is lost by the switch.
class Rewatch {
 public:
  Rewatch(FightRecorder& recorder, std::string dataDirectory)
      : recorder_(recorder), dataDirectory_(std::move(dataDirectory)) {}

  const FightTape* begin(World& world, bool window) {
    const std::optional<FightTape>& tape = recorder_.lastTape();
    if (!tape) return nullptr;
    PreferenceStore& store = PreferenceStore::global();
    if (!store.isPersistent() || !store.flush(kExitSavePatience)) {
      const std::string why = "The fight cannot be watched again while the progress is not saved to its file";
      Log::error(why);
      if (window) AppServices::instance().showToast(why, kStoreNoticeSeconds);
      return nullptr;
    }
    captureFightStart(before_, world);
    recorder_.setPaused(true);
    active_ = true;
    return &*tape;
  }
  void end() {
    if (!active_) return;
    active_ = false;
    PreferenceStore::global().open(dataDirectory_);
    applyFightSwitches(before_);
    recorder_.setPaused(false);
  }
  bool active() const { return active_; }

 private:
  FightRecorder& recorder_;
  std::string dataDirectory_;
  FightTape before_;
  bool active_ = false;
};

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
  auto wallStart = std::chrono::steady_clock::now();
  AdsRuntime ads(options, tape ? std::string() : dataDirectory(options), true);
  World world;
  ads.attach(world);
  std::optional<FightRecorder> recorder;
  std::optional<FightReplayer> replayer;
  if (tape) {
    replayer.emplace(*tape);
    replayer->start(world);
  } else {
    if (!SceneRegistry::has(startScene(options))) {
      Log::error("Unknown scene '" + startScene(options) + "'");
      return 2;
    }
    recorder.emplace(world, dataDirectory(options));
    world.loadSceneNow(startScene(options));
  }
  std::optional<Rewatch> rewatch;
  if (recorder) rewatch.emplace(*recorder, dataDirectory(options));
  GameManager::WatchAgainRequested = false;
  // Without fights to finish or a script to play, a headless run lasts 10 simulated
  // seconds by default; a replay that misses its result stops a little after its end.
  double limit = options.seconds > 0 ? options.seconds : (options.bot.empty() && !runner ? 10.0 : 1e9);
  if (tape) limit = world.time().time + replayer->seconds() + kAfterResultSeconds + 1;
  bool reachedLimit = false, scriptEnded = false;
  MatchDirector director(options);
  director.setScreenCovered([&ads] { return ads.sdk().fullScreenAd().has_value(); });
  if (runner) runner->setAdvert({[&ads] { return ads.sdk().fullScreenAd().has_value(); }, [&ads] { return ads.sdk().pressClose(); }});
  while (!stopSignal && !world.quitRequested() && director.beforeFrame(world)) {
    if (runner && !runner->beforeFrame(world, world.time().realtime)) {
      scriptEnded = true;
      break;
    }
    // Frames' real time: a run left paused (a result, the no-connection wait) ends too.
    if (std::max(world.time().time, world.time().realtime) >= limit - 1e-9) {
      reachedLimit = true;
      break;
    }
    ads.beforeFrame(world);
    if (replayer && !replayer->finished()) {
      replayer->runFrame(world);
      if (replayer->finished() && rewatch) rewatch->end();
    } else {
      // The result's hash: taken where the recording took it, before the frame after the last.
      if (replayer) replayer->checkHash(world);
      if (recorder) recorder->beforeFrame(director, kHeadlessFrameSeconds);
      world.runFrame(kHeadlessFrameSeconds);
    }
    if (GameManager::WatchAgainRequested) {
      GameManager::WatchAgainRequested = false;
      if (rewatch && !rewatch->active())
        if (const FightTape* last = rewatch->begin(world, false)) {
          replayer.emplace(*last);
          replayer->start(world);
        }
    }
    tendStore(false);
  }
  if (rewatch) rewatch->end();
  if (recorder) recorder->runEnded(director);
  ads.finish();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  nlohmann::json line = clockReport(world, wall);
  line["scene"] = world.sceneName();
  line["stopped_by"] = stopSignal ? (stopSignal == SIGINT ? "SIGINT" : "SIGTERM")
                      : reachedLimit ? "seconds"
                      : scriptEnded ? "ui-script"
                      : director.results().empty() ? "game" : "result";
  if (!director.results().empty()) {
    line["results"] = director.results();
    // The last fight's figures, at the top level too.
    for (auto& [key, value] : director.results().back().items()) line[key] = value;
  } else if (world.sceneName() == kFightScene) {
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
  line["coins"] = MainMenuController::UserCoins();
  if (tape) reportStateDifference(*replayer, line);
  if (runner) line["ui_script"] = runner->report();
  line["store"] = closeStore();
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
  reportScriptFailure(runner);
  if (tape && !replayMatches(*tape, *replayer, director.results())) return kReplayDiffersExit;
  return runner && runner->failed() ? kUiScriptFailedExit : 0;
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
  UiScriptRunner* runner = script.runner.get();
  // The sound device's libraries load beside the video's start (waited for, if need be,
  // when the device opens).
  std::future<void> audioLibraries = std::async(std::launch::async, &AudioSystem::preloadDevice);
  if (!Platform::initVideo()) return 1;
  if (tape)
    prepareReplay(options);
  else
    prepare(options, false);
  int exitCode = 0;
  {
    SdlBackendOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // Only a run that takes screenshots pays for frames that can be read back.
    windowOptions.readBack = !options.screenshotPath.empty() || runner != nullptr;
    auto backend = SdlBackend::create(windowOptions);
    if (!backend) {
      Platform::shutdown();
      return 1;
    }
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
      exitCode = 2;
    } else {
      // A replay plays what it was given; any other run records its fights.
      std::optional<FightRecorder> recorder;
      std::optional<Rewatch> rewatch;
      if (!tape) {
        recorder.emplace(world, dataDirectory(options));
        rewatch.emplace(*recorder, dataDirectory(options));
      }
      std::optional<ReplayViewer> viewer;
      Input controls;  // the window's input while a replay plays: the game sees only the tape's
      platform.pumpEvents(world);
      if (tape)
        viewer.emplace(world, std::move(*tape));
      else
        world.loadSceneNow(startScene(options));
      double realElapsed = 0;
      bool screenshotTaken = false;
      platform.realDeltaSeconds();
      MatchDirector director(options);
      director.setScreenCovered([&ads] { return ads.sdk().fullScreenAd().has_value(); });
      if (runner)
        runner->setAdvert({[&ads] { return ads.sdk().fullScreenAd().has_value(); }, [&ads] { return ads.sdk().pressClose(); }});
      FrameTimes frameTimes, frameWork;
      auto lastFrameEnd = std::chrono::steady_clock::now();
      std::chrono::steady_clock::time_point firstFrameEnd{};
      GameManager::WatchAgainRequested = false;
      FightTempo::shared().setEnabled(true);
      while (!stopSignal) {
        const bool watching = viewer && !viewer->finished();
        if (!(watching ? platform.pumpEvents(controls) : platform.pumpEvents(world))) break;
        if (world.quitRequested() || !director.beforeFrame(world)) break;
        // A minimised game is suspended, as a phone would: no frames, no clock.
        if (platform.minimized() && !windowOptions.hidden) {
          Platform::idle();
          platform.realDeltaSeconds();
          lastFrameEnd = std::chrono::steady_clock::now();
          continue;
        }
        double dt = platform.realDeltaSeconds();
        realElapsed += dt;
        const long framesBefore = world.graphics().backend().framesDrawn();
        if (runner && !runner->beforeFrame(world, realElapsed)) break;
        AppServices::instance().advanceToast(static_cast<float>(dt));
        ads.beforeFrame(world);
        // A blow's freeze and the deciding blow's slow motion stretch the frames the
        // simulation's time is spread over; the steps themselves stay the same.
        const double advanced = FightTempo::shared().advance(dt);
        if (watching) {
          viewer->control(controls);
          viewer->advance(advanced);
          // Played out: the fight's result is on screen, and the player has the game back.
          if (viewer->finished() && rewatch) rewatch->end();
        } else {
          if (recorder) recorder->beforeFrame(director, static_cast<float>(advanced));
          world.runFrame(static_cast<float>(advanced));
        }
        if (GameManager::WatchAgainRequested) {
          GameManager::WatchAgainRequested = false;
          if (!watching && rewatch)
            if (const FightTape* last = rewatch->begin(world, true)) viewer.emplace(world, *last);
        }
        tendStore(true);
        auto frameEnd = std::chrono::steady_clock::now();
        if (firstFrameEnd == std::chrono::steady_clock::time_point{}) firstFrameEnd = frameEnd;
        double interval = std::chrono::duration<double>(frameEnd - lastFrameEnd).count();
        frameTimes.add(interval);
        // The frame's own work: its interval less the sleep to the display's beat at its end
        // (a frame not drawn, as while a replay jumps, slept none).
        const DrawBackend& drawn = world.graphics().backend();
        double waited = drawn.framesDrawn() != framesBefore ? drawn.lastPacingWaitSeconds() : 0.0;
        frameWork.add(std::max(0.0, interval - waited));
        lastFrameEnd = frameEnd;
        if (!options.screenshotPath.empty() && !screenshotTaken && realElapsed >= options.screenshotAt) {
          screenshotTaken = world.graphics().backend().saveScreenshot(options.screenshotPath);
          if (!screenshotTaken) Log::error("Could not write the screenshot " + options.screenshotPath);
          lastFrameEnd = std::chrono::steady_clock::now();  // writing the file is no frame's work
        }
        if (options.exitAfter > 0 && realElapsed >= options.exitAfter) break;
        if (options.seconds > 0 && world.time().time >= options.seconds) break;
      }
      FightTempo::shared().setEnabled(false);
      if (rewatch) rewatch->end();
      if (recorder) recorder->runEnded(director);
      ads.finish();
      nlohmann::json line = clockReport(world, realElapsed);
      line["frames_drawn"] = world.graphics().backend().framesDrawn();
      frameTimes.report(line);
      frameWork.reportQuantiles(line, "frame_work_ms");
      if (firstFrameEnd != std::chrono::steady_clock::time_point{}) {
        // From the program's start (its static set-up, just after the loader) to the end
        // of the start scene's first frame; the clock reading lets a launcher add the
        // time before that.
        line["first_frame_ms"] = milliRounded(std::chrono::duration<double, std::milli>(firstFrameEnd - kProgramStart).count());
        line["first_frame_clock_ns"] =
            std::chrono::duration_cast<std::chrono::nanoseconds>(firstFrameEnd.time_since_epoch()).count();
      }
      line["scene"] = world.sceneName();
      if (viewer) line["replay_seconds"] = milliRounded(viewer->replayer().secondsPlayed());
      if (runner) line["ui_script"] = runner->report();
      line["store"] = closeStore();
      std::printf("%s\n", line.dump().c_str());
      std::fflush(stdout);
      reportScriptFailure(runner);
      if (runner && runner->failed()) exitCode = kUiScriptFailedExit;
    }
  }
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
