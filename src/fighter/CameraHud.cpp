/*
 * Scales the HUD with the camera's zoom every frame, and places anchored pieces by dividing the
 * view's half extents by that scale.
 */
#include "fighter/CameraHud.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/core/GameObject.h"

namespace {
void holdSteady(Transform* t) {
  for (auto& component : t->gameObject()->components())
    if (auto* drawable = dynamic_cast<WorldDrawable*>(component.get())) drawable->steadyOnScreen = true;
  for (Transform* child : t->children()) holdSteady(child);
}
}  // namespace

void CameraHud::start() { holdSteady(transform()); }

void CameraHud::lateUpdate() {
  if (!cam || referenceSize <= 0) return;
  // Narrower screens than 16:9 shrink the pieces further, so that they fit across.
  float widthFit = std::min(1.0f, cam->aspect() / (16.0f / 9.0f));
  // With size 15, reference 10 and a 4:3 view, widthFit is 0.75 and s is 1.5 * 0.75 = 1.125.
  float s = cam->orthographicSize / referenceSize * widthFit;
  transform()->setLocalScale({s, s, 1});
}

void HudAnchor::lateUpdate() {
  Transform* hud = transform()->parent();
  if (!cam || !hud) return;
  Vector3 scale = hud->localScale();
  // A zero scale would divide by zero below, so the piece keeps its last position.
  if (scale.x == 0 || scale.y == 0) return;
  float halfHeight = cam->orthographicSize / scale.y;
  float halfWidth = cam->orthographicSize * cam->aspect() / scale.x;
  Vector3 local = transform()->localPosition();
  transform()->setLocalPosition({anchor.x * halfWidth + offset.x, anchor.y * halfHeight + offset.y, local.z});
}
