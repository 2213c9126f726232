#include "fighter/KeyboardStick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"

Vector2 KeyboardStick::heldDirection() const {
  const Input& input = world().input();
  Vector2 d;
  if (input.keyHeld(left)) d.x -= 1;
  if (input.keyHeld(right)) d.x += 1;
  if (input.keyHeld(up)) d.y += 1;
  if (input.keyHeld(down)) d.y -= 1;
  if (pad >= 0) {
    Vector2 axes{input.axis(pad, 0), -input.axis(pad, 1)};
    if (axes.length() > 0.3f) d += axes;
  }
  return d.normalized();
}

void KeyboardStick::update() {
  if (!stick || !stick->isActiveAndEnabled()) return;
  Input& input = world().input();
  Vector2 d = heldDirection();
  if (d == Vector2{}) {
    if (pressed_) {
      input.pushPointer({PointerEvent::Type::Up, pointerId, pressPoint_});
      pressed_ = false;
    }
    return;
  }
  UiRect area = stick->getComponent<RectTransform>()->screenRect();
  if (!pressed_) {
    pressPoint_ = area.center();
    input.pushPointer({PointerEvent::Type::Down, pointerId, pressPoint_});
    pressed_ = true;
  }
  // Within the knob's travel, so the stick stays where it is.
  float reach = area.width * 0.1f;
  input.pushPointer({PointerEvent::Type::Move, pointerId, pressPoint_ + d * reach});
}

void KeyboardStick::onDisable() {
  if (pressed_) world().input().pushPointer({PointerEvent::Type::Up, pointerId, pressPoint_});
  pressed_ = false;
}
