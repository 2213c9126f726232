#pragma once
// Works an on-screen stick from the keyboard (or a game controller's stick) with the
// same pointer events a finger makes, so that two people can share one desktop:
// one with the mouse or WASD, the other with the arrow keys.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/MathTypes.h"

class JoyStick;

class KeyboardStick : public ComponentOf<KeyboardStick> {
 public:
  JoyStick* stick = nullptr;
  Key up = Key::W, down = Key::S, left = Key::A, right = Key::D;
  int pad = -1;        // game controller index whose left stick also steers; -1 for none
  int pointerId = 90;  // a pointer id no finger uses

  void update() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override { map.remap(stick); }

 private:
  Vector2 heldDirection() const;
  bool pressed_ = false;
  Vector2 pressPoint_;
};
