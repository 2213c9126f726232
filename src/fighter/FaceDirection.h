#pragma once
// Turns the head to the steering side: right at once, left only on a clear steer.
#include "engine/core/Component.h"

class PlayerDirection;

class FaceDirection : public ComponentOf<FaceDirection> {
 public:
  PlayerDirection* Direction = nullptr;

  void update() override;
  void onCloned(const CloneMap& map) override;
};
