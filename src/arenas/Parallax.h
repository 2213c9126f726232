#pragma once
// A backdrop layer that follows the camera by a fraction of its moves: far layers
// (a fraction near 1) seem to stay put, near ones slide by, which gives depth.
#include "engine/core/Component.h"

class GameObject;

class Parallax : public ComponentOf<Parallax> {
 public:
  float length = 0;  // the sprite's width, taken at start
  float startpos = 0;
  GameObject* cam = nullptr;
  float parallaxEffect = 0.5f;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override { map.remap(cam); }
};
