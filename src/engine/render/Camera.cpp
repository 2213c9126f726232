/*
 * Maps between world units and screen pixels, and picks the camera a world is seen through.
 * Camera::view() copies the transform's pose and a screen size into a CameraView, which does the
 * maths on that copy alone. A view therefore goes stale once the camera moves.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/core/World.h"

namespace {
// Guards against a zero size or screen turning the maths into infinities.
constexpr float kTiny = 1e-4f;
}

// Only the height sets the scale: 720 pixels at size 5 give 72 pixels per unit, and a wider screen
// shows more world.
float CameraView::pixelsPerUnit() const { return std::max(screenSize.y, kTiny) / (2 * std::max(orthographicSize, kTiny)); }

float CameraView::aspect() const { return std::max(screenSize.x, kTiny) / std::max(screenSize.y, kTiny); }

Vector2 CameraView::worldSize() const {
  float h = 2 * std::max(orthographicSize, kTiny);
  return {h * aspect(), h};
}

Vector2 CameraView::worldToScreen(Vector2 world) const {
  Vector2 local = (world - position).rotated(-rotation);
  return screenSize * 0.5f + local * pixelsPerUnit();
}

// Undoes worldToScreen step by step in reverse order, so the two must change together.
Vector2 CameraView::screenToWorld(Vector2 screen) const {
  Vector2 local = (screen - screenSize * 0.5f) / pixelsPerUnit();
  return position + local.rotated(rotation);
}

Camera* Camera::main(World& world) {
  Camera* first = nullptr;
  for (auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    for (auto& component : object->components()) {
      auto* camera = dynamic_cast<Camera*>(component.get());
      if (!camera || !camera->isActiveAndEnabled()) continue;
      if (object->compareTag("MainCamera")) return camera;
      // Only a fallback: the search goes on, since a tagged camera may still follow.
      if (!first) first = camera;
    }
  }
  return first;
}

Vector2 Camera::screenSize() const { return world().graphics().backend().size(); }

CameraView Camera::view() const { return view(screenSize()); }

CameraView Camera::view(Vector2 size) const {
  CameraView v;
  v.position = transform()->position().xy();
  v.rotation = transform()->rotation();
  v.orthographicSize = orthographicSize;
  v.screenSize = size;
  return v;
}

CameraView Camera::drawView(Vector2 size) const {
  CameraView v = view(size);
  v.position += drawOffset;
  v.rotation += drawRotation;
  return v;
}
