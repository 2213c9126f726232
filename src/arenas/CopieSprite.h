#pragma once
// Shows its own sprite exactly while another sprite is shown (a lit window over its
// lamp, a shadow under its object).
#include "engine/core/Component.h"

class SpriteRenderer;

class CopieSprite : public ComponentOf<CopieSprite> {
 public:
  SpriteRenderer* SpriteCopie = nullptr;

  void update() override;
  void onCloned(const CloneMap& map) override { map.remap(SpriteCopie); }
};
