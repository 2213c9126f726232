#pragma once
// The layout of a user-interface element: a rectangle placed inside its parent's
// rectangle by anchors, a pivot, an offset and a size, up to the canvas.
//
// Units: every rect is measured in its canvas's reference pixels (times any local
// scale on the way); the canvas maps those to screen pixels. Screen pixels have the
// origin at the bottom-left corner, y up.
//
// The object's Transform follows the layout: after each layout pass (the start of
// every frame, every draw, and at once after the setters below) its world position
// is the pivot in screen pixels and the canvas's scale is its local scale, so code
// reading transform()->position() of a UI object gets screen coordinates. Moving
// the Transform directly (a tween, say) is taken as a move of anchoredPosition at
// the next pass. Rotation is not part of the layout: UI rects stay axis-aligned.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Canvas;

// An axis-aligned rectangle: x, y is its bottom-left corner.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Where layout put an element.
struct UiLayout {
  Vector2 size;              // own units
  Vector2 pivot;             // 0..1 across the rect
  Vector2 screenPivot;       // the pivot in screen pixels
  Vector2 scale{1, 1};       // screen pixels per own unit
  Vector2 localPosition;     // the pivot relative to the parent's pivot, in parent units
  bool underUi = false;      // false: placed against the whole screen (a canvas, or no UI parent)

  Vector2 rectMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  Vector2 toScreen(Vector2 local) const { return {screenPivot.x + local.x * scale.x, screenPivot.y + local.y * scale.y}; }
  // The rect on screen, kept well-formed under a mirroring (negative) scale.
  UiRect onScreen() const;
};

class RectTransform : public ComponentOf<RectTransform> {
 public:
  // Corners of the anchor box as fractions of the parent rect; equal corners pin a point.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // The pivot's offset from the anchor box's point at the pivot fraction.
  Vector2 anchoredPosition;
  // Size added to the anchor box (the whole size when the anchors pin a point).
  Vector2 sizeDelta{100, 100};

  // Local rect relative to the pivot, in own units.
  UiRect rect() const;
  Vector2 size() const { return rect().size(); }
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
  std::array<Vector2, 4> worldCorners() const;
  UiRect screenRect() const;
  bool contains(Vector2 screenPoint) const;

  // The pivot in screen pixels; setting it moves anchoredPosition.
  Vector2 position() const;
  void setPosition(Vector2 screenPoint);
  void setAnchoredPosition(Vector2 position);
  // The same for a caller that holds the parent rect's layout already: the chain above
  // is not walked again.
  void setAnchoredPosition(Vector2 position, const UiLayout& parentLayout);
  void setSizeDelta(Vector2 delta);
  // Sets sizeDelta so that the rect gets this size under the current anchors.
  void setSize(Vector2 size);
  // The rect moves with the pivot unless keepInPlace.
  void setPivot(Vector2 pivot, bool keepInPlace = false);
  void setAnchors(Vector2 min, Vector2 max);

  Canvas* canvas() const;
  UiLayout layout() const;
  // Where this rect goes inside a parent placed at `parent`.
  UiLayout layoutIn(const UiLayout& parent) const;

  // The point relative to the rect's pivot in its own unscaled units; false when
  // there is no rect or it has no extent on screen.
  static bool screenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localOut);

  // Writes the layout into the Transforms of this object and its UI descendants.
  void syncTransform();
  // True for an object with a RectTransform or a Canvas.
  static bool isUiObject(const GameObject* o);

 private:
  friend class UiSystem;
  friend class Canvas;
  // Returns the layout written. With the parent's layout given (a pass down the tree),
  // the chain above is not walked again.
  UiLayout writeTransform(bool adoptTransformMove, const UiLayout* parentLayout = nullptr);
  static void syncTree(GameObject* object, bool adoptTransformMove, const UiLayout* parentLayout = nullptr);

  Vector3 writtenLocal_;  // the Transform's local position after the last layout write
  // A layout under a UI parent is a function of these numbers alone: while they keep
  // their bits, the last write stands and is not redone.
  using LayoutInputs = std::array<float, 20>;
  LayoutInputs layoutInputs(const UiLayout& parent) const;
  LayoutInputs lastInputs_{};
  UiLayout lastLayout_;
  bool haveLastLayout_ = false;
};
