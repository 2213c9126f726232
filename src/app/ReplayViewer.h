#pragma once
// Watching a recorded fight in the window: it plays at the speed it was fought, with pause,
// faster and slower, and a timeline along the bottom that can be clicked to jump. The game
// sees only the tape's events; the window's keys and presses work the controls.
#include "app/FightReplayer.h"

class Input;
class World;

class ReplayViewer {
 public:
  static constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8};

  ReplayViewer(World& world, FightTape tape);
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // The window's input for this frame: Space or P pauses, Right or Up goes faster, Left or
  // Down slower, a press on the timeline jumps there, Escape skips to the result.
  void control(Input& controls);
  // Runs the recorded frames these real seconds call for at the current speed, and shows
  // the last; while paused only redraws.
  void advance(double realSeconds);
  // The tape is played out: the fight is where it ended, with its result on screen.
  bool finished() const { return replayer_.finished(); }

  bool paused() const { return paused_; }
  double speed() const { return kSpeeds[speedIndex_]; }
  const FightReplayer& replayer() const { return replayer_; }
  // Jumps to this many recorded seconds (back means from the start again), unseen and unheard.
  void seek(double seconds);

 private:
  void runUnseen(double untilSeconds);
  void draw(class DrawBackend& backend);
  struct Bar {
    float x0, x1, y;
  };
  Bar timeline(Vector2 screen) const;

  World& world_;
  FightReplayer replayer_;
  double seconds_ = 0;
  int speedIndex_ = 2;
  bool paused_ = false;
  double owed_ = 0;  // real seconds times speed not yet played
  int overlay_ = -1;
  // Where the last drawn speed label ended and the clock began: the bar keeps between.
  float labelEnd_ = 0, clockWidth_ = 0;
};
