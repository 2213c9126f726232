#pragma once
// What the two-player stick placement does to a stick: which half a touch lands on,
// whether it lands on a fixed stick's background, moving a free background under a
// finger within its half, and showing or hiding the background and its knob. Screen
// pixels, y up; a stick background's position is its bottom-right corner.
#include "engine/core/MathTypes.h"

class Image;
class JoyStick;
struct PointerEventData;

namespace StickPlacement {
enum class Half { Left, Right, Middle };

// The integer half of the screen's width splits it; a touch on that line is on neither.
Half halfOf(float x, Vector2 screen);
bool insideBackground(const Image* background, Vector2 touch);
// The background centred under the touch, kept inside its half and the screen's height.
void placeUnder(Image* background, Vector2 touch, Vector2 screen, Half half);
void show(Image* background, Image* knob, bool shown);

// One half's stick as a placement component holds it.
struct Side {
  Half half;
  Image* background;
  Image* knob;
  JoyStick* stick;
  bool alwaysVisible;
  int& fingerId;
};
// A finger landed on this side's half: the side's finger is now this one; a free stick
// moves under it and shows, a fixed one shows only when the finger is on it. True when
// the finger now works the stick, which has had its press.
bool land(Side side, const PointerEventData& e, Vector2 screen);
// A finger left the screen: the side's stick shows or hides as set, if it was the side's.
void lift(Side side, int pointerId);
}  // namespace StickPlacement
