#pragma once
// Puts its canvas over everything while it is enabled (a screen-space overlay), and back
// to being drawn with the camera's canvases when it is disabled.
#include "engine/core/Component.h"

class Canvas;

class CanvasTypeChanger : public ComponentOf<CanvasTypeChanger> {
 public:
  Canvas* MainCanvas = nullptr;

  void onEnable() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;
};
