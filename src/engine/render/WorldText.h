#pragma once
// Text placed in the world: follows its object's position and scale, drawn upright.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

class WorldText : public ComponentOf<WorldText>, public WorldDrawable {
 public:
  std::string text;
  float characterSize = 0.5f;  // text height in world units (before the object's scale)
  Color color = Color::white();
  TextAlign alignment = TextAlign::Center;  // about the object's position

  void draw(WorldDrawContext& context) override;
};
