#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

void Text::draw(UiPainter& painter) const {
  Color c = drawColor();
  RectTransform* rt = rectTransform();
  if (!rt || text.empty() || c.a <= 0) return;
  UiRect r = rt->screenRect();
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.width : r.center().x;
  float pixelHeight = fontSize * rt->layout().scale.y;
  if (pixelHeight <= 0) return;
  painter.text(text, {x, r.center().y}, pixelHeight, c, alignment);
}
