#pragma once
// The on-screen stick: a background disc with a knob that follows the finger.
// Steering and weapons poll its input every physics step.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"

class Image;

class JoyStick : public ComponentOf<JoyStick> {
 public:
  bool joystickStaysInFixedPosition = false;
  // A free background dragged along stays in the right half of the screen instead of the
  // left (the second person's stick in the two-player layout).
  bool keepsToRightHalf = false;
  float joystickHandleDistance = 4;

 private:
  Image* bgImage = nullptr;

 public:
  Image* joystickKnobImage = nullptr;
  Image* TensionLeft = nullptr;
  Image* TensionRight = nullptr;
  Image* TensionUp = nullptr;
  Image* TensionDown = nullptr;

 private:
  Vector3 unNormalizedInput;

 public:
  std::array<Vector3, 4> fourCornersArray{};
  Vector2 bgImageStartPosition;
  bool IsTouching = false;
  Color tensionColorNone{1, 1, 1, 1};
  Color tensionColorFull{1, 1, 1, 1};
  bool showTension = true;
  float gravity = 50;
  bool gravityActive = true;
  Vector3 joystickCenter;
  // The current input: z is 0, length at most 0.25. Weapons read x and y directly;
  // only this component writes it.
  Vector3 inputVector;


  void start() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  bool handlesPointer() const override { return true; }
  void onCloned(const CloneMap& map) override;

  // How far the input reaches along each axis.
  static constexpr float kReach = 0.25f;
  // A network match: the fighter reads this pad's axes (0 and 1 the vector, 2 a finger on
  // the stick), which the match sets each frame to the stick both devices agreed on, and not
  // the finger on this stick (whose inputVector is what gets sent). -1: the finger.
  int networkPad = -1;

  Vector3 GetInputDirection() const;
  // Whether a finger is on the stick, as the fighter sees it.
  bool touchingForFighter() const;
  float GetDistance() const;
  void UpdateTensionColors(Color targetTensionNone, Color targetTensionFull);

 private:
  Routine GravityHandler();
  void TensionAccent();
  void TensionReset();
  Vector3 knobLocal() const;
  void setKnobLocal(Vector3 p);
};
