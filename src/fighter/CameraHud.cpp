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
