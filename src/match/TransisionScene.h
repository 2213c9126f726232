#pragma once
// A black fade over the screen (a UI Image on the same object). The one present at
// scene start clears; switched on later, it fades in to black. Alpha moves by
// SpeedTrans per physics step, in game time.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class Image;

class TransisionScene : public ComponentOf<TransisionScene> {
 public:
  float Transparent = 0;    // current alpha
  float SpeedTrans = 0.02f;  // alpha change per step
  bool Transition = false;   // true: towards black

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 private:
  void follow();
  void apply();

  Image* image_ = nullptr;
  Tween fade_;
  float target_ = -1;  // alpha the running fade heads for
};
