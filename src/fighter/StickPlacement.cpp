/*
 * Shared steps for putting a stick under a finger and showing or hiding it. A press records the
 * finger, then moves or checks the background, sets its visibility and only then reaches the
 * stick. A release restores the visibility if it comes from the recorded finger. The functions
 * keep no state of their own; the finger's id lives with the caller.
 */
#include "fighter/StickPlacement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "fighter/JoyStick.h"
#include "engine/ui/RectTransform.h"

namespace StickPlacement {

Half halfOf(float x, Vector2 screen) {
  const float half = std::floor(screen.x / 2);
  return x < half ? Half::Left : x > half ? Half::Right : Half::Middle;
}

bool insideBackground(const Image* background, Vector2 touch) {
  if (!background) return false;
  const UiRect r = background->rectTransform()->screenRect();
  return touch.x >= r.x && touch.x <= r.x + r.width && touch.y >= r.y && touch.y <= r.y + r.height;
}

void placeUnder(Image* background, Vector2 touch, Vector2 screen, Half half) {
  if (!background || half == Half::Middle) return;
  RectTransform* rect = background->rectTransform();
  const UiRect r = rect->screenRect();
  const float middle = std::floor(screen.x / 2);
  // These bounds are for the bottom-right corner. On a screen 1000 wide with a background of 200,
  // it may lie within 200..500 on the left or 700..1000 on the right.
  const float minX = half == Half::Left ? r.width : middle + r.width;
  const float maxX = half == Half::Left ? middle : screen.x;
  // Half a size right and down of the touch centres the background: a touch at (300, 400) on a 200
  // by 100 background puts the corner at (400, 350).
  Vector2 corner{touch.x + r.width / 2, touch.y - r.height / 2};
  // The lower bounds first, as the stick's own drag does.
  if (corner.x < minX) corner.x = minX;
  else if (corner.x > maxX) corner.x = maxX;
  const float maxY = screen.y - r.height;
  if (corner.y < 0) corner.y = 0;
  else if (corner.y > maxY) corner.y = maxY;
  // The corner's place in the rect decides where the pivot goes.
  const Vector2 pivotOffset = rect->position() - Vector2{r.x + r.width, r.y};
  rect->setPosition(corner + pivotOffset);
}

void show(Image* background, Image* knob, bool shown) {
  // The accents and the knob's area go with the background.
  if (background)
    for (Image* image : background->gameObject()->getComponentsInChildren<Image>(true)) image->setEnabled(shown);
  if (knob) knob->setEnabled(shown);
}

bool land(Side side, const PointerEventData& e, Vector2 screen) {
  // Recorded before the early returns, so that lift recognises the finger even when the stick did
  // not take it.
  side.fingerId = e.pointerId;
  if (!side.stick || !side.background) return false;
  if (side.stick->joystickStaysInFixedPosition) {
    const bool on = insideBackground(side.background, e.position);
    show(side.background, side.knob, on || side.alwaysVisible);
    if (!on) return false;
  } else {
    // The move must come before the press, since the stick measures the touch against where its
    // background is then.
    placeUnder(side.background, e.position, screen, side.half);
    show(side.background, side.knob, true);
  }
  side.stick->onPointerDown(e);
  return true;
}

void lift(Side side, int pointerId) {
  // A finger that has been replaced by a newer one must not hide the stick still in use.
  if (pointerId != side.fingerId) return;
  show(side.background, side.knob, side.alwaysVisible);
}

}  // namespace StickPlacement
