#pragma once
// User-interface layer. (Placeholder until the UI layer lands.)
#include <vector>
#include "engine/Input.h"
class World;
class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  void processPointerEvents(const std::vector<PointerEvent>& events) { (void)events; (void)world_; }
 private:
  World& world_;
};
