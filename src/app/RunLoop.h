#pragma once
// The one loop every run goes through, whatever drives its frames. A front end (the
// window's real clock, the headless fixed clock, and any other, such as a clock that
// steps only when a remote player's input is in) says where a frame's events and seconds
// come from, whether the simulation steps and what is shown and reported; the loop runs
// the frames, plays tapes (--replay and "watch again"), tends the progress store and
// writes the closing JSON line.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FightRecorder.h"
#include "app/FightReplayer.h"
#include "app/MatchDirector.h"

class AdsRuntime;
class UiScriptRunner;
class World;

// A recorded fight playing in a run: the --replay tape or a fight watched again.
class TapePlayback {
 public:
  virtual ~TapePlayback() = default;
  // The tape is played out: the fight is where it ended and the game runs on from there.
  virtual bool finished() const = 0;
  // Plays this frame's share of the tape; seconds is the frame's length on the front
  // end's clock.
  virtual void playFrame(World& world, double seconds) = 0;
  // Before each live frame once the tape is played out.
  virtual void afterEnd(World& world) { (void)world; }
  virtual const FightReplayer& replayer() const = 0;
};

// Why the loop stopped, for the closing line.
enum class RunEnd {
  Signal,    // SIGTERM or SIGINT
  Game,      // the player closed the game, the game quit, or the director's fights are played
  FrontEnd,  // the front end's own limit (a run's seconds, --exit-after)
  Script,    // the UI script ended or failed
};

class RunLoop;

// What a way of running the game plugs into the loop. Each frame the loop calls, in this
// order: takeEvents, advanceClock (none: the loop comes round again without a frame),
// the UI script's step, frameStarts, stepReady (false: the frame is drawn with the
// simulation held), then runs the frame or the tape's share of it, and frameEnded.
class RunFrontEnd {
 public:
  virtual ~RunFrontEnd() = default;
  // Store notices and refusals to watch again are shown as toasts.
  virtual bool hasWindow() const = 0;
  // Takes the platform's events for the coming frame: the game's, or the replay
  // controls' while a tape plays (watching). False: the game was closed.
  virtual bool takeEvents(World& world, bool watching) {
    (void)world, (void)watching;
    return true;
  }
  // Advances the clock: the seconds the coming frame lasts, or none when no frame runs now.
  virtual std::optional<double> advanceClock(World& world) = 0;
  // The run's clock as a UI script sees it.
  virtual double scriptSeconds(const World& world) const = 0;
  // After the UI script's step, before the frame: false ends the run here.
  virtual bool frameStarts(World& world, double seconds) {
    (void)world, (void)seconds;
    return true;
  }
  // Whether the simulation steps this frame; when not, the frame is only drawn.
  virtual bool stepReady(World& world) {
    (void)world;
    return true;
  }
  // After the frame: false ends the run here.
  virtual bool frameEnded(World& world) {
    (void)world;
    return true;
  }
  // Starts a tape playing in this front end's way (the world goes to the fight's start).
  virtual std::unique_ptr<TapePlayback> play(World& world, FightTape tape) = 0;
  // The closing line's wall time.
  virtual double wallSeconds(const World& world) const = 0;
  // The front end's own figures in the closing line.
  virtual void report(const RunLoop& run, RunEnd end, nlohmann::json& line) = 0;
  // A non-zero exit status of the front end's own, checked before the UI script's.
  virtual int exitStatus(const RunLoop& run) {
    (void)run;
    return 0;
  }
};

// "Watch again": the last fight plays again on an in-memory store; afterwards the player's
// store, selections and recording come back. Only offered while the progress is all saved
// in its file, so that nothing held in memory alone is lost by the switch.
class Rewatch {
 public:
  Rewatch(FightRecorder& recorder, std::string dataDirectory)
      : recorder_(recorder), dataDirectory_(std::move(dataDirectory)) {}

  const FightTape* begin(World& world, bool window);
  void end();
  bool active() const { return active_; }

 private:
  FightRecorder& recorder_;
  std::string dataDirectory_;
  FightTape before_;
  bool active_ = false;
};

class RunLoop {
 public:
  // The director and the UI script's advert hooks are set up here; nothing touches the
  // world until run.
  RunLoop(World& world, AdsRuntime& ads, const AppOptions& options, UiScriptRunner* runner);

  // A run that is no replay records its fights (before the first scene is built) and can
  // watch the last one again.
  void recordFights(const std::string& dataDirectory);
  // The tape that plays first (--replay).
  void play(std::unique_ptr<TapePlayback> playback) { playback_ = std::move(playback); }

  // Runs frames until a signal, the game, the front end or the UI script ends the run,
  // prints the closing line and returns the exit status.
  int run(RunFrontEnd& front);

  World& world() const { return world_; }
  const MatchDirector& director() const { return director_; }
  const TapePlayback* playback() const { return playback_.get(); }
  // The fights' recorder (none in a replay).
  FightRecorder* recorder() { return recorder_ ? &*recorder_ : nullptr; }

 private:
  RunEnd runFrames(RunFrontEnd& front);
  void runFrame(bool watching, double seconds);
  void takeWatchAgainRequest(RunFrontEnd& front, bool watching);
  int finish(RunFrontEnd& front, RunEnd end);

  World& world_;
  AdsRuntime& ads_;
  UiScriptRunner* runner_;
  MatchDirector director_;
  std::optional<FightRecorder> recorder_;
  std::optional<Rewatch> rewatch_;
  std::unique_ptr<TapePlayback> playback_;
};

// Rounded to thousandths, as the closing line shows seconds.
double milliRounded(double v);
