#include "fighter/CameraHud.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

void CameraHud::lateUpdate() {
  if (!cam || referenceSize <= 0) return;
  float s = cam->orthographicSize / referenceSize;
  transform()->setLocalScale({s, s, 1});
  // Wide or narrow screens: keep the pieces inside the view's width as well.
  float aspect = cam->aspect();
  float widthFit = aspect / (16.0f / 9.0f);
  if (widthFit < 1) transform()->setLocalScale({s * widthFit, s * widthFit, 1});
}

void HudAnchor::lateUpdate() {
  Transform* hud = transform()->parent();
  if (!cam || !hud) return;
  Vector3 scale = hud->localScale();
  if (scale.x == 0 || scale.y == 0) return;
  float halfHeight = cam->orthographicSize / scale.y;
  float halfWidth = cam->orthographicSize * cam->aspect() / scale.x;
  Vector3 local = transform()->localPosition();
  transform()->setLocalPosition({anchor.x * halfWidth + offset.x, anchor.y * halfHeight + offset.y, local.z});
}
