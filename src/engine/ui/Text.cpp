/*
 * Draws a label as one line anchored at the left edge, centre or right edge of its screen rect,
 * shadow first so that the letters cover it.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

void Text::draw(UiPainter& painter) const {
  Color c = drawColor();
  RectTransform* rt = rectTransform();
  if (!rt || text.empty() || c.a <= 0) return;
  UiRect r = rt->screenRect();
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.width : r.center().x;
  // A font size of 32 under a scale of 1.5 is 48 pixels; a line measuring 400 in a rect 300 wide
  // then drops to 36. A zero or mirrored vertical scale draws nothing.
  float pixelHeight = fontSize * rt->layout().scale.y;
  if (pixelHeight <= 0) return;
  // A line wider than its rect is drawn smaller rather than over its neighbours.
  if (const float width = painter.backend().measureText(text, pixelHeight).x; width > r.width && r.width > 0)
    pixelHeight *= r.width / width;
  const Vector2 at{x, r.center().y};
  const Vector2 k = rt->layout().scale;
  if (shadowColor.a > 0 && (shadowOffset.x != 0 || shadowOffset.y != 0))
    painter.text(text, at + Vector2{shadowOffset.x * k.x, shadowOffset.y * k.y}, pixelHeight,
                 shadowColor.withAlpha(shadowColor.a * c.a), alignment);
  if (outlineColor.a > 0 && outlineWidth > 0)
    painter.outlinedText(text, at, pixelHeight, c, alignment, outlineColor, outlineWidth * k.y);
  else
    painter.text(text, at, pixelHeight, c, alignment);
}
