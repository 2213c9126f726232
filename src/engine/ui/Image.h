#pragma once
// A UI rect filled with a colour, or a sprite fitted into the rect and tinted by the
// colour. A panel is an Image. Filled images show a radial wedge from the top,
// clockwise (cooldowns, timers).
#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

class Image : public UiGraphicOf<Image> {
 public:
  enum class Type { Simple, Filled };

  SpriteRef sprite;  // none: a plain filled rect
  // Scale the sprite uniformly to fit inside the rect, centred, instead of stretching it.
  bool preserveAspect = false;
  Type type = Type::Simple;
  float fillAmount = 1;  // Filled only; clamped to 0..1 when drawn

  void draw(UiPainter& painter) const override;
};
