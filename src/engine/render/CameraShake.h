#pragma once
// Shakes what a camera on the same object draws: kicks add up (capped at 1) and die
// away; the offset grows with the square of what is left, so small kicks stay small.
// Only the camera's draw offset moves, never its transform, so nothing that plays
// reads the shake. It counts real time: a pause lets it settle.
#include "engine/core/Component.h"

class Camera;

class CameraShake : public ComponentOf<CameraShake> {
 public:
  float maxOffset = 0.5f;        // world units at a full shake
  float maxRotation = 1.2f;      // degrees at a full shake
  float decayPerSecond = 2.5f;   // shake lost each second
  float frequency = 18;          // wobbles per second

  // amount 0..1; a negative one is ignored.
  void kick(float amount);
  float amount() const { return amount_; }

  void awake() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void apply();
  Camera* camera_ = nullptr;
  float amount_ = 0;
  double clock_ = 0;
};
