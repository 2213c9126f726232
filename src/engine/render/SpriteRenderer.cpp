#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

void SpriteRenderer::draw(WorldDrawContext& context) {
  if (!sprite || color.a <= 0) return;
  // The parent chain is affine, so three points give the whole local-to-world map;
  // composed with the camera it becomes local-to-screen.
  const Transform* t = transform();
  const CameraView& view = context.view();
  Vector2 origin = t->transformPoint({0, 0});
  Vector2 axisX = t->transformPoint({1, 0}) - origin;
  Vector2 axisY = t->transformPoint({0, 1}) - origin;
  if (flipX) axisX = -axisX;
  if (flipY) axisY = -axisY;
  struct Affine {
    Vector2 o, x, y;
  } map{view.worldToScreen(origin), view.worldToScreen(origin + axisX), view.worldToScreen(origin + axisY)};
  map.x -= map.o;
  map.y -= map.o;
  float pixelsPerUnit = std::max(map.x.length(), map.y.length());
  const Affine* m = &map;  // one pointer keeps the function object off the heap
  sprite->draw(context.batch(), [m](Vector2 p) { return m->o + m->x * p.x + m->y * p.y; }, pixelsPerUnit, color, flash);
}
