#pragma once
// Keeps world-space HUD pieces (the health bars) at a fixed place and size on screen
// while the fight camera moves and zooms: the object is a child of the camera and is
// scaled with the camera's size.
#include "engine/Component.h"

class Camera;

class CameraHud : public ComponentOf<CameraHud> {
 public:
  Camera* cam = nullptr;
  float referenceSize = 10;  // camera size at which the HUD has scale 1

  void lateUpdate() override;
  void onCloned(const CloneMap& map) override { map.remap(cam); }
};
