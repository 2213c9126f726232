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
  d = d.normalized();
  // A pad's stick moves the knob as far as it is pushed; keys push it all the way.
  if (pad >= 0) {
    Vector2 axes{input.axis(pad, 0), -input.axis(pad, 1)};
    if (axes.length() > 0.3f) d += axes;
  }
  return d.length() > 1 ? d.normalized() : d;
}

void KeyboardStick::update() {
  if (!stick || !stick->isActiveAndEnabled()) return;
  Input& input = world().input();
  Vector2 d = heldDirection();
  if (d == Vector2{}) {
    if (pressed_) {
      input.pushGamePointer({PointerEvent::Type::Up, pointerId, pressPoint_});
      pressed_ = false;
    }
    return;
  }
  UiRect area = stick->getComponent<RectTransform>()->screenRect();
  if (!pressed_) {
    pressPoint_ = area.center();
    input.pushGamePointer({PointerEvent::Type::Down, pointerId, pressPoint_});
    pressed_ = true;
  }
  // Just inside the input's limit (an eighth of the width from the middle): the knob
  // shows the whole push, and the stick stays where it is.
  float reach = area.width * 0.12f;
  input.pushGamePointer({PointerEvent::Type::Move, pointerId, pressPoint_ + d * reach});
}

void KeyboardStick::onDisable() {
  if (pressed_) world().input().pushGamePointer({PointerEvent::Type::Up, pointerId, pressPoint_});
  pressed_ = false;
}
