#pragma once
// How fast a fight is shown, apart from how it is simulated: a heavy blow holds both
// fighters still for a few frames, and the blow that decides a fight plays in slow motion
// before the K.O. letters. Only the window asks it, for the simulated time each frame
// advances; the simulation's steps stay the same, only spread over more frames. A tempo
// that is not enabled (every headless run) passes the clock through untouched.
class FightTempo {
 public:
  static FightTempo& shared();

  float heavyFrom = 0.55f;      // blow strength from which the fighters freeze
  float shortestFreeze = 2;     // frames (of 1/60 s) for a blow just past heavyFrom
  float longestFreeze = 6;      // frames for a blow of strength 1
  float slowSeconds = 0.7f;     // real seconds the deciding blow plays out in
  float slowRate = 0.25f;       // simulated seconds per real second meanwhile

  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // A blow of strength 0..1 landed; blows in the same moment freeze once, as the hardest.
  void blow(float strength);
  // The fight was just decided.
  void decided();
  // A new fight: nothing held over from the last.
  void reset();

  // The simulated seconds a frame of realSeconds advances.
  double advance(double realSeconds);
  // Real seconds the freeze a blow of this strength holds (0 for a light one).
  float freezeSeconds(float strength) const;
  bool frozen() const { return freezeLeft_ > 0; }
  // The deciding blow still plays out: what follows the decision on screen waits.
  bool slowing() const { return slowLeft_ > 0; }

 private:
  bool enabled_ = false;
  double freezeLeft_ = 0;
  double slowLeft_ = 0;
};
