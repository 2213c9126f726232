#pragma once
// Mirrors a body sprite to face the way the fighter last steered.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class PlayerDirection;
class SpriteRenderer;

class SkinOrientation : public ComponentOf<SkinOrientation> {
 public:
  PlayerDirection* dir = nullptr;
  SpriteRenderer* skin = nullptr;  // own renderer (taken at start)
  float orientation = 1;           // the sprite's facing sign
  Vector2 direction;               // last non-zero steering direction

  SkinOrientation();

  void start() override;
  void onCloned(const CloneMap& map) override;

  // Repeating call every 0.4 s.
  void inclineTime();
};
