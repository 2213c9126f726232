#pragma once
// What the interface shows right now: every drawn graphic that can be seen, and every
// button a finger could reach, with their screen rects. Scripts press buttons found
// here, and layout checks walk it.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

class World;
class Button;
class UiGraphic;

struct VisibleUiElement {
  enum class Kind { Button, Label, Image };
  Kind kind = Kind::Image;
  std::string name;   // the object's name
  std::string path;   // names from the canvas down, joined by '/'
  std::string text;   // a label's text; a button's visible labels joined by a space
  bool interactable = true;  // buttons only
  UiRect rect;        // screen pixels
  GameObject* object = nullptr;
  Button* button = nullptr;        // Kind::Button
  UiGraphic* graphic = nullptr;    // the graphic drawn (a button's own image, if any)
};

// Visible means: drawn this frame with some opacity, a rect of some extent, a label with
// text. Buttons are listed once each, from their own object; the graphics inside a
// button other than its labels are not listed apart. Bottom first, in drawing order.
std::vector<VisibleUiElement> visibleUiElements(World& world);

// The screen rect clipped to the screen is the whole rect.
bool isWhollyOnScreen(const UiRect& rect, Vector2 screenSize, float tolerancePixels = 0.5f);
// The area two rects share, in square pixels.
float overlapArea(const UiRect& a, const UiRect& b);
