/*
 * Routes each finger to the stick of the screen half it landed on. A press picks the half, frees
 * that half's stick from older fingers and records the new pairing in fingers_; drags and releases
 * then look the stick up by pointer id. start must run first, because it finds the right stick and
 * its handle.
 */
#include "fighter/DualJoystickTouchContoller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "fighter/JoyStick.h"
#include "fighter/StickPlacement.h"

using StickPlacement::Half;

void DualJoystickTouchContoller::start() {
  rightJoystick = rightJoystickBackgroundImage ? rightJoystickBackgroundImage->getComponent<::JoyStick>() : nullptr;
  if (!rightJoystick) {
    Log::error("There is no RightJoystick script attached to Right Joystick game object.");
  } else {
    // The stick's own knob image replaces whatever handle was set here; the first child's Image is
    // used only when the stick has none.
    rightJoystickHandleImage = rightJoystick->joystickKnobImage;
    if (!rightJoystickHandleImage && rightJoystick->transform()->childCount() > 0)
      rightJoystickHandleImage = rightJoystick->transform()->child(0)->gameObject()->getComponent<Image>();
    StickPlacement::show(rightJoystickBackgroundImage, nullptr, rightJoystickAlwaysVisible);
  }
  if (!rightJoystickHandleImage) Log::error("There is no right joystick handle attached to this script.");
  else StickPlacement::show(nullptr, rightJoystickHandleImage, rightJoystickAlwaysVisible);
  StickPlacement::show(LeftJoyStickBackgroundImage, JoyStickHandleImage, JoyStickAlwaysVisible);
}

void DualJoystickTouchContoller::onPointerDown(const PointerEventData& e) {
  const Vector2 screen = world().input().screenSize();
  const Half half = StickPlacement::halfOf(e.position.x, screen);
  // A press in the middle makes no entry in fingers_, so it moves neither stick.
  if (half == Half::Middle) return;
  const bool left = half == Half::Left;
  StickPlacement::Side side{half,
                            left ? LeftJoyStickBackgroundImage : rightJoystickBackgroundImage,
                            left ? JoyStickHandleImage : rightJoystickHandleImage,
                            left ? JoyStick : rightJoystick,
                            left ? JoyStickAlwaysVisible : rightJoystickAlwaysVisible,
                            left ? leftSideFingerID : rightSideFingerID};
  // The newest finger on a half has its stick: an older one lets go of it.
  for (auto it = fingers_.begin(); it != fingers_.end();)
    it = it->second == side.stick ? fingers_.erase(it) : std::next(it);
  // Paired only when land returns true.
  if (StickPlacement::land(side, e, screen)) fingers_[e.pointerId] = side.stick;
}

void DualJoystickTouchContoller::onDrag(const PointerEventData& e) {
  auto it = fingers_.find(e.pointerId);
  // A finger whose stick was taken over by a newer one has no entry left, so its drags are
  // dropped.
  if (it != fingers_.end() && it->second) it->second->onDrag(e);
}

void DualJoystickTouchContoller::onPointerUp(const PointerEventData& e) {
  auto it = fingers_.find(e.pointerId);
  // Only the finger still paired with a stick passes its release on, so an older finger lifting
  // does not send onPointerUp to a stick that a newer one now works.
  if (it != fingers_.end()) {
    if (it->second) it->second->onPointerUp(e);
    fingers_.erase(it);
  }
  // Both sides get the lift call with the pointer id, even when the finger had no entry.
  StickPlacement::lift({Half::Left, LeftJoyStickBackgroundImage, JoyStickHandleImage, JoyStick, JoyStickAlwaysVisible,
                        leftSideFingerID},
                       e.pointerId);
  StickPlacement::lift({Half::Right, rightJoystickBackgroundImage, rightJoystickHandleImage, rightJoystick,
                        rightJoystickAlwaysVisible, rightSideFingerID},
                       e.pointerId);
}

void DualJoystickTouchContoller::onCloned(const CloneMap& map) {
  map.remap(LeftJoyStickBackgroundImage);
  map.remap(rightJoystickBackgroundImage);
  map.remap(JoyStickHandleImage);
  map.remap(rightJoystickHandleImage);
  map.remap(JoyStick);
  map.remap(rightJoystick);
  // The stick pointers in the map are not remapped, so the entries are dropped and the clone
  // starts with no finger paired.
  fingers_.clear();
}
