#pragma once
// Copies a sprite's shapes into another through a mapping of points: the skin buttons'
// pictures and the arena pictures are drawn from the art itself this way.
#include <functional>

#include "engine/render/Sprite.h"

struct StampFrame {
  std::function<Vector2(Vector2)> at;  // a point of the source into the picture
  float scale = 1;                     // radii and widths
  Color tint = Color::white();         // multiplies every colour
};

void stampSprite(Sprite& into, const Sprite& from, const StampFrame& frame);

// The same, keeping only what lies inside the box: rectangles and polygons are cut to it,
// round shapes and lines are kept only when wholly inside.
void stampSpriteClipped(Sprite& into, const Sprite& from, const StampFrame& frame, Vector2 boxMin, Vector2 boxMax);
