#pragma once
// The first fight of a fresh install points at the stick (and at the special button
// when it is shown) for a few seconds; the stored key keeps it from coming back. Only
// labels: it takes no presses and changes nothing in the fight.
#include "engine/core/Component.h"

class GameObject;

class ControlsHint : public ComponentOf<ControlsHint> {
 public:
  GameObject* stickHint = nullptr;
  GameObject* specialHint = nullptr;
  GameObject* specialButton = nullptr;  // the special hint shows only beside a shown button
  float seconds = 4;  // real seconds on screen

  void start() override;
  void update() override;
  void onCloned(const CloneMap& map) override;

 private:
  void show(bool shown);
  float left_ = 0;
};
