#pragma once
// Keeps world-space HUD pieces (the health bars) at a fixed place and size on screen
// while the fight camera moves and zooms: the object is a child of the camera and is
// scaled with the camera's size. Its pieces are drawn where the camera stands, never
// moved by the camera's shake.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Camera;

class CameraHud : public ComponentOf<CameraHud> {
 public:
  Camera* cam = nullptr;
  float referenceSize = 10;  // camera size at which the HUD has scale 1

  void start() override;
  void lateUpdate() override;
  void onCloned(const CloneMap& map) override { map.remap(cam); }
};

// Pins a HUD piece (a child of the CameraHud) to a corner or edge of the view, so that
// it stays there on screens of any shape. anchor: -1..1 across the view; offset: in the
// HUD's own units.
class HudAnchor : public ComponentOf<HudAnchor> {
 public:
  Camera* cam = nullptr;
  Vector2 anchor;
  Vector2 offset;

  void lateUpdate() override;
  void onCloned(const CloneMap& map) override { map.remap(cam); }
};
