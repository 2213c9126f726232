#include "arenas/Rotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/DeterministicMath.h"

void Rotate::start() {
  angle.z = transform()->localRotation();
  baseScale_ = transform()->localScale();
}

void Rotate::update() {
  angle.y += world().time().deltaTime * 100;
  // The plane shows a turn about the vertical axis as a change of width.
  Vector3 s = baseScale_;
  s.x *= detmath::cos(angle.y * 3.14159265f / 180);
  transform()->setLocalScale(s);
  transform()->setLocalRotation(angle.z);
}
