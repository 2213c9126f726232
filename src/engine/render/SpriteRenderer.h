#pragma once
// Draws a shape sprite at its object's world pose (position, rotation and scale of the
// whole parent chain).
#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public WorldDrawable {
 public:
  SpriteRef sprite;
  Color color = Color::white();  // multiplies every shape's colour, alpha included
  // rgb: the colour the shapes blend towards; a: how far (0 none, 1 all of it).
  Color flash = Color(1, 1, 1, 0);
  bool flipX = false;             // mirror across the object's vertical axis
  bool flipY = false;

  void draw(WorldDrawContext& context) override;
};
