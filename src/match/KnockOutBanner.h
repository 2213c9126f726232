#pragma once
// The "K.O." moment when a fight is decided: the letters slam in over the arena (big to
// their size, fading up), hold while the winner stands behind them, then move away as
// the result card grows in. Shown by the match manager; counts real time, so it plays
// over a paused game too.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"

class Camera;
class GameObject;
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
  // Gone by the time the result card (from 1.15 s) has grown over a tenth of its way:
  // drawn above the card, letters still leaving would cross its buttons.
  float holdSeconds = 0.72f;
  float leaveSeconds = 0.25f;
  float fromScale = 2.8f;

  // Where the letters may stand (anchored positions, the favourite first). Each time the
  // banner opens it takes the first spot that covers the least of `subject` (the fighter
  // who should stay in view) and none of `keepClear` (the coin box), and keeps it.
  std::vector<Vector2> spots;
  Vector2 glyphSize{450, 175};  // the drawn letters at rest, in the label's own units
  GameObject* subject = nullptr;
  Camera* camera = nullptr;
  unsigned subjectLayers = ~0u;  // the layers of the subject's body (not what it throws)
  float subjectMargin = 0.5f;    // world units around the subject's parts
  std::vector<RectTransform*> keepClear;

  // The rule on its own, in screen pixels: the index of the chosen letters' box.
  static int chooseSpot(const std::vector<UiRect>& letters, const UiRect& subject, const std::vector<UiRect>& keepClear);
  // The subject's parts (its descendants) as seen on screen, padded by the margin; empty
  // without a camera.
  UiRect subjectRect() const;
  Vector2 spot() const { return spot_; }
  float elapsed() const { return elapsed_; }

  void onEnable() override;
  void update() override;
  void onCloned(const CloneMap& map) override;

 private:
  void place();
  void apply();
  float elapsed_ = 0;
  bool landed_ = false;
  Vector2 spot_;
  float leaveDirection_ = 1;  // up, or down when the letters stand below the subject
  // The side of the letters away from the subject: the slam grows them that way from
  // the edge that faces it, so the big letters never pass over the fighter.
  Vector2 growAway_;
};
