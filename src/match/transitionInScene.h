#pragma once
// A flash over the screen (a UI Image on the same object, keeping its colour): on
// enable the alpha climbs by SpeedTrans per step and, short of 0.9, turns back down to
// 0. With OneTime it climbs to 1 and stays.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class Image;

class transitionInScene : public ComponentOf<transitionInScene> {
 public:
  float Transparent = 0;
  float SpeedTrans = 0.05f;  // alpha change per step
  bool Transition = false;   // true: climbing
  bool OneTime = false;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 private:
  enum class Heading { None, Up, Down };
  void follow();
  void apply();

  Image* image_ = nullptr;
  Tween fade_;
  Heading heading_ = Heading::None;
};
