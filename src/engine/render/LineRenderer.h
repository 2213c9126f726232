#pragma once
// A polyline of varying width and colour, with mitred joins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

class LineRenderer : public ComponentOf<LineRenderer>, public WorldDrawable {
 public:
  std::vector<Vector2> points;
  bool useWorldSpace = true;  // false: points are in the object's local space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f, endWidth = 0.1f;  // world units, along the line's length
  Color startColor = Color::white(), endColor = Color::white();

  void setPositionCount(int count) { points.resize(count > 0 ? count : 0); }
  int positionCount() const { return static_cast<int>(points.size()); }
  // Out-of-range indices are ignored (setPosition) or give the origin (position).
  void setPosition(int index, Vector2 p);
  Vector2 position(int index) const;
  void setPositions(std::vector<Vector2> p) { points = std::move(p); }

  void draw(WorldDrawContext& context) override;

 private:
  std::vector<Vector2> screen_;  // scratch, reused each frame
  std::vector<float> along_;
};
