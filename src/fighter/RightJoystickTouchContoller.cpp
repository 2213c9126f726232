/*
 * Gives the right stick to the newest finger that lands on the right half of the screen. A press
 * goes through StickPlacement, which moves or shows the stick and presses it; the finger's id is
 * then kept so that its drags and release can be forwarded. Visibility after the release is
 * settled by StickPlacement too.
 */
#include "fighter/RightJoystickTouchContoller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "fighter/JoyStick.h"
#include "fighter/StickPlacement.h"

using StickPlacement::Half;

void RightJoystickTouchContoller::start() {
  rightJoystick = rightJoystickBackgroundImage ? rightJoystickBackgroundImage->getComponent<JoyStick>() : nullptr;
  if (!rightJoystick) {
    Log::error("There is no RightJoystick script attached to Right Joystick game object.");
  } else {
    rightJoystickHandleImage = rightJoystick->joystickKnobImage;
    // The stick may not have looked up its own knob yet, so the first child is tried here as well,
    // whichever component starts first.
    if (!rightJoystickHandleImage && rightJoystick->transform()->childCount() > 0)
      rightJoystickHandleImage = rightJoystick->transform()->child(0)->gameObject()->getComponent<Image>();
    StickPlacement::show(rightJoystickBackgroundImage, nullptr, rightJoyStickAlwaysVisible);
  }
  if (!rightJoystickHandleImage) Log::error("There is no right joystick handle attached to this script.");
  else StickPlacement::show(nullptr, rightJoystickHandleImage, rightJoyStickAlwaysVisible);
}

void RightJoystickTouchContoller::onPointerDown(const PointerEventData& e) {
  const Vector2 screen = world().input().screenSize();
  if (StickPlacement::halfOf(e.position.x, screen) != Half::Right) return;
  // An older finger loses its entry too, so its later drags and release no longer reach the stick.
  fingers_.clear();  // the newest finger on the half has the stick
  // The side refers to rightSideFingerID itself, so land records the finger in this component's
  // field.
  StickPlacement::Side side{Half::Right, rightJoystickBackgroundImage, rightJoystickHandleImage, rightJoystick,
                            rightJoyStickAlwaysVisible, rightSideFingerID};
  // A finger that missed a fixed stick's background gets no entry, and its drags are ignored.
  if (StickPlacement::land(side, e, screen)) fingers_[e.pointerId] = rightJoystick;
}

void RightJoystickTouchContoller::onDrag(const PointerEventData& e) {
  auto it = fingers_.find(e.pointerId);
  if (it != fingers_.end() && it->second) it->second->onDrag(e);
}

void RightJoystickTouchContoller::onPointerUp(const PointerEventData& e) {
  auto it = fingers_.find(e.pointerId);
  if (it != fingers_.end()) {
    if (it->second) it->second->onPointerUp(e);
    fingers_.erase(it);
  }
  // Called even for a finger without an entry, because land records the id of one that missed a
  // fixed stick.
  StickPlacement::lift({Half::Right, rightJoystickBackgroundImage, rightJoystickHandleImage, rightJoystick,
                        rightJoyStickAlwaysVisible, rightSideFingerID},
                       e.pointerId);
}

void RightJoystickTouchContoller::onCloned(const CloneMap& map) {
  map.remap(rightJoystickBackgroundImage);
  map.remap(rightJoystickHandleImage);
  map.remap(rightJoystick);
  // A claim belongs to a finger on the original's stick, so a clone begins with none.
  fingers_.clear();
}
