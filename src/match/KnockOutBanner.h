#pragma once
// The "K.O." moment when a fight is decided: the letters slam in over the arena (big to
// their size, fading up), hold while the winner stands behind them, then rise away as
// the result card grows in. Shown by the match manager; counts real time.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class SoundSource;
class Text;
class HitFeedback;

class KnockOutBanner : public ComponentOf<KnockOutBanner> {
 public:
  Text* label = nullptr;
  SoundSource* source = nullptr;
  ClipPtr sound;
  HitFeedback* feedback = nullptr;  // shakes the camera as the letters land
  float slamSeconds = 0.28f;
  float holdSeconds = 0.85f;
  float leaveSeconds = 0.3f;
  float fromScale = 2.8f;

  float elapsed() const { return elapsed_; }

  void onEnable() override;
  void update() override;
  void onCloned(const CloneMap& map) override;

 private:
  void apply();
  float elapsed_ = 0;
  bool landed_ = false;
  bool baseTaken_ = false;
  Vector2 base_;
};
