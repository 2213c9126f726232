#pragma once
// Two people on one screen: a finger landing on either half summons that half's stick
// under it (a fixed stick only shows, when the finger lands on it). The component sits
// on a clear layer over the whole screen, under the sticks and buttons, so it hears
// every finger that lands on neither; it places the stick as the finger lands and hands
// that finger's press, moves and release to the stick, each finger on its own.
#include <map>

#include "engine/core/Component.h"

class Image;
class JoyStick;

class DualJoystickTouchContoller : public ComponentOf<DualJoystickTouchContoller> {
 public:
  Image* LeftJoyStickBackgroundImage = nullptr;
  Image* rightJoystickBackgroundImage = nullptr;
  bool JoyStickAlwaysVisible = true;
  bool rightJoystickAlwaysVisible = true;
  Image* JoyStickHandleImage = nullptr;
  Image* rightJoystickHandleImage = nullptr;  // taken at start from the right stick
  class JoyStick* JoyStick = nullptr;
  class JoyStick* rightJoystick = nullptr;    // taken at start from the right background
  int leftSideFingerID = -1;
  int rightSideFingerID = -1;

  void start() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  bool handlesPointer() const override { return true; }
  void onCloned(const CloneMap& map) override;

 private:
  // Which stick each finger works; a finger that lands on a stick's half takes it over.
  std::map<int, class JoyStick*> fingers_;
};
