#pragma once
// The right half's share of the two-player stick placement, for a scene whose left
// stick stays put: a finger landing on the right half summons the right stick under it.
#include <map>

#include "engine/core/Component.h"

class Image;
class JoyStick;

class RightJoystickTouchContoller : public ComponentOf<RightJoystickTouchContoller> {
 public:
  Image* rightJoystickBackgroundImage = nullptr;
  bool rightJoyStickAlwaysVisible = true;
  Image* rightJoystickHandleImage = nullptr;
  JoyStick* rightJoystick = nullptr;
  int rightSideFingerID = -1;

  void start() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  bool handlesPointer() const override { return true; }
  void onCloned(const CloneMap& map) override;

 private:
  std::map<int, JoyStick*> fingers_;
};
