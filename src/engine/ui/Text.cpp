/*
 * Draws a label back to front, shadow then outline then letters, using the rect for the anchor
 * point and its scale to turn reference pixels into screen pixels.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

void Text::draw(UiPainter& painter) const {
  Color c = drawColor();
  RectTransform* rt = rectTransform();
  if (!rt || text.empty() || c.a <= 0) return;
  UiRect r = rt->screenRect();
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.width : r.center().x;
  // A font size of 32 at scale 1.5 gives 48 pixels.
  float pixelHeight = fontSize * rt->layout().scale.y;
  if (pixelHeight <= 0) return;
  const Vector2 at{x, r.center().y};
  const Vector2 k = rt->layout().scale;
  // The alphas multiply: a shadow at 0.5 on a label at 0.5 is drawn at 0.25.
  if (shadowColor.a > 0 && (shadowOffset.x != 0 || shadowOffset.y != 0))
    painter.text(text, at + Vector2{shadowOffset.x * k.x, shadowOffset.y * k.y}, pixelHeight,
                 shadowColor.withAlpha(shadowColor.a * c.a), alignment);
  if (outlineColor.a > 0 && outlineWidth > 0) {
    // Eight copies around the letters make an even rim at these widths.
    const Color rim = outlineColor.withAlpha(outlineColor.a * c.a);
    const float w = outlineWidth * k.y;
    for (int i = 0; i < 8; ++i) {
      const Vector2 d = Vector2{w, 0}.rotated(45.0f * static_cast<float>(i));
      painter.text(text, at + d, pixelHeight, rim, alignment);
    }
  }
  painter.text(text, at, pixelHeight, c, alignment);
}
