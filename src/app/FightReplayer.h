#pragma once
// Plays a recorded fight again: puts the process and the world where the fight started,
// loads the fight scene and, frame by frame, hands the input the recorded events and runs
// the frame for its recorded length.
#include <string>

#include "app/FightTape.h"

class World;

// Reads a tape file; refuses (error set, nothing returned) one that is missing, of another
// simulation version unless anyVersion, damaged or cut off.
FightTapeRead readFightTape(const std::string& path, bool anyVersion);

// The mode, selections, arena choice and switches of a tape, without the rest of its start:
// what a run puts back after watching a fight again.
void applyFightSwitches(const FightTape& tape);

class FightReplayer {
 public:
  explicit FightReplayer(FightTape tape) : tape_(std::move(tape)) {}

  // The stored values go to an in-memory store first: a replay pays nothing into the
  // player's progress. The caller gives the real store back afterwards.
  void start(World& world);
  bool finished() const { return next_ >= tape_.frameSeconds.size(); }
  // Hands the input the next frame's events and runs the frame.
  void runFrame(World& world);
  // Compares the state with the tape's hash taken before this frame, if it has one: runFrame
  // does so first; the run calls it once more after the last frame, for the result's hash.
  void checkHash(World& world);
  // The first hash that differed from the recording's: after this many frames, with both
  // hashes; -1 while every one compared was equal.
  long firstDifferingFrame() const { return differsAt_; }
  unsigned long long recordedHash() const { return recordedHash_; }
  unsigned long long replayedHash() const { return replayedHash_; }

  size_t frame() const { return next_; }
  size_t frames() const { return tape_.frameSeconds.size(); }
  // Recorded game seconds so far and in all, for a timeline.
  double secondsPlayed() const { return played_; }
  double seconds() const;
  float nextFrameSeconds() const { return finished() ? 0.0f : tape_.frameSeconds[next_]; }
  const FightTape& tape() const { return tape_; }

 private:
  FightTape tape_;
  size_t next_ = 0;
  size_t nextEvent_ = 0;
  size_t nextHash_ = 0;
  double played_ = 0;
  long differsAt_ = -1;
  unsigned long long recordedHash_ = 0, replayedHash_ = 0;
};
