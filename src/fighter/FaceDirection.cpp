#include "fighter/FaceDirection.h"

#include "engine/core/Transform.h"
#include "fighter/PlayerDirection.h"

void FaceDirection::update() {
  if (!Direction) return;
  float x = Direction->direction.x;
  // Right at once, left only on a clear steer.
  if (x > 0.01f)
    transform()->setLocalScale({1, 1, 1});
  else if (x < -0.8f)
    transform()->setLocalScale({-1, 1, 1});
}

void FaceDirection::onCloned(const CloneMap& map) { map.remap(Direction); }
