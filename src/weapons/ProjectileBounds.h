#pragma once
// The box a pooled projectile may fly in: one that leaves it switches itself off and is
// free for the next shot, so that a pool never loses a shot to a miss.
#include "engine/core/MathTypes.h"

struct ProjectileBounds {
  Vector2 min{-60, -35};
  Vector2 max{60, 60};
  bool contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
