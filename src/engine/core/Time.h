#pragma once
// The world's clocks. Game time is scaled and capped; real time is not.

struct Time {
  float deltaTime = 0;            // scaled frame time; the physics step while stepping
  float unscaledDeltaTime = 0;    // real frame time
  float fixedDeltaTime = 0.02f;   // one physics step
  float timeScale = 1;            // 0 stops physics, game-time waits, delayed calls and tweens
  // Game time stands still this frame whatever the scale, as it does for a phone's game
  // behind a full-screen advert; the caller sets it before each frame. The scale is left
  // alone, so a pause made meanwhile is still there after.
  bool held = false;
  float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's length before scaling
  double time = 0;                // game seconds since the world began
  double fixedTime = 0;           // game seconds simulated by physics steps
  double realtime = 0;            // real seconds since the world began
  long frameCount = 0;
  long physicsStepCount = 0;
  bool inPhysicsStep = false;
};
