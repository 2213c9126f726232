/*
 * Draws a text at its object's projected position, with a pixel height taken from character size,
 * vertical scale and camera zoom.
 */
#include "engine/render/WorldText.h"

#include <cmath>

#include "engine/core/Transform.h"

void WorldText::draw(WorldDrawContext& context) {
  if (text.empty() || color.a <= 0) return;
  const Transform* t = transform();
  const CameraView& view = context.view();
  float pixels = characterSize * std::fabs(t->lossyScale().y) * view.pixelsPerUnit();
  if (pixels < 1) return;
  context.text(text, view.worldToScreen(t->position().xy()), pixels, color, alignment);
}
