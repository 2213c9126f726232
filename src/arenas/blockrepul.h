#pragma once
// A bouncy block that flashes green when touched and fades back over 18 steps. The push
// itself is its collider's bounce, set in the scene.
#include "engine/core/Component.h"

class SpriteRenderer;

class blockrepul : public ComponentOf<blockrepul> {
 public:
  SpriteRenderer* Bloc = nullptr;  // own sprite, taken at start
  float colorIntensity = 0;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override { map.remap(Bloc); }
};
