#include "app/RunLoop.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/AdsRuntime.h"
#include "app/GameApp.h"
#include "app/UiScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "match/GameManager.h"

namespace {
constexpr float kStoreNoticeSeconds = 5;
// At exit, how long saves kept back by another program's lock may still wait.
constexpr std::chrono::milliseconds kExitSavePatience{2000};

// The clocks of a finished run, the start of its closing JSON line.
nlohmann::json clockReport(const World& world, double wallSeconds) {
  nlohmann::json line;
  line["frames"] = world.time().frameCount;
  line["physics_steps"] = world.time().physicsStepCount;
  line["simulated_seconds"] = milliRounded(world.time().time);
  line["wall_seconds"] = milliRounded(wallSeconds);
  return line;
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

// A failed step: one line on stderr naming it.
void reportScriptFailure(const UiScriptRunner* runner) {
  if (runner && runner->failed()) std::fprintf(stderr, "ui-script failed: %s\n", runner->error().c_str());
}
}  // namespace

double milliRounded(double v) { return std::round(v * 1000.0) / 1000.0; }

const FightTape* Rewatch::begin(World& world, bool window) {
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

void Rewatch::end() {
  if (!active_) return;
  active_ = false;
  PreferenceStore::global().open(dataDirectory_);
  applyFightSwitches(before_);
  recorder_.setPaused(false);
}

RunLoop::RunLoop(World& world, AdsRuntime& ads, const AppOptions& options, UiScriptRunner* runner)
    : world_(world), ads_(ads), runner_(runner), director_(options) {
  director_.setScreenCovered([&ads] { return ads.sdk().fullScreenAd().has_value(); });
  if (runner_)
    runner_->setAdvert({[&ads] { return ads.sdk().fullScreenAd().has_value(); }, [&ads] { return ads.sdk().pressClose(); }});
}

void RunLoop::recordFights(const std::string& dataDirectory) {
  recorder_.emplace(world_, dataDirectory);
  rewatch_.emplace(*recorder_, dataDirectory);
}

int RunLoop::run(RunFrontEnd& front) {
  GameManager::WatchAgainRequested = false;
  return finish(front, runFrames(front));
}

RunEnd RunLoop::runFrames(RunFrontEnd& front) {
  while (!stopRequested()) {
    const bool watching = playback_ && !playback_->finished();
    if (!front.takeEvents(world_, watching)) return RunEnd::Game;
    if (world_.quitRequested() || !director_.beforeFrame(world_)) return RunEnd::Game;
    const std::optional<double> seconds = front.advanceClock(world_);
    if (!seconds) continue;
    if (runner_ && !runner_->beforeFrame(world_, front.scriptSeconds(world_))) return RunEnd::Script;
    if (!front.frameStarts(world_, *seconds)) return RunEnd::FrontEnd;
    ads_.beforeFrame(world_);
    if (front.stepReady(world_))
      runFrame(watching, *seconds);
    else
      world_.graphics().render();  // held: the last state drawn again
    takeWatchAgainRequest(front, watching);
    tendStore(front.hasWindow());
    if (!front.frameEnded(world_)) return RunEnd::FrontEnd;
  }
  return RunEnd::Signal;
}

void RunLoop::runFrame(bool watching, double seconds) {
  if (watching) {
    playback_->playFrame(world_, seconds);
    // Played out: the fight's result is on screen, and the player has the game back.
    if (playback_->finished() && rewatch_) rewatch_->end();
    return;
  }
  if (playback_) playback_->afterEnd(world_);
  if (recorder_) recorder_->beforeFrame(director_, static_cast<float>(seconds));
  world_.runFrame(static_cast<float>(seconds));
}

// "WATCH AGAIN" pressed on a result panel: the recorder's last tape plays. A press while a
// tape plays (one recorded on it) asks for nothing.
void RunLoop::takeWatchAgainRequest(RunFrontEnd& front, bool watching) {
  if (!GameManager::WatchAgainRequested) return;
  GameManager::WatchAgainRequested = false;
  if (watching || !rewatch_) return;
  if (const FightTape* last = rewatch_->begin(world_, front.hasWindow())) {
    playback_.reset();  // the old one's overlay goes before the new one's comes
    playback_ = front.play(world_, *last);
  }
}

int RunLoop::finish(RunFrontEnd& front, RunEnd end) {
  if (rewatch_) rewatch_->end();
  if (recorder_) recorder_->runEnded(director_);
  ads_.finish();
  nlohmann::json line = clockReport(world_, front.wallSeconds(world_));
  line["scene"] = world_.sceneName();
  front.report(*this, end, line);
  if (runner_) line["ui_script"] = runner_->report();
  line["store"] = closeStore();
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
  reportScriptFailure(runner_);
  if (const int status = front.exitStatus(*this)) return status;
  return runner_ && runner_->failed() ? kUiScriptFailedExit : 0;
}
