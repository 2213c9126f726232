/*
 * Compares the camera's position with that of the previous physics step and shifts by the scaled
 * difference. The tint is applied once, by a delayed call.
 */
#include "arenas/Parralax.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

void Parralax::start() {
  invoke("Colorisation", 0.04f);
  Camera = world().find("Main Camera");
  // Without this first reading, the first step would count the camera's whole distance from the
  // origin as a move.
  if (Camera) ActualCamPos = Camera->transform()->position().xy();
}

void Parralax::physicsStep() {
  if (!Camera) return;
  PastCamPos = ActualCamPos;
  ActualCamPos = Camera->transform()->position().xy();
  // Past minus present points against the camera: 1 unit right at Speed 1 and a 0.02 s step gives
  // 0.02 left.
  Vector2 d = (PastCamPos - ActualCamPos) * (Speed * world().time().fixedDeltaTime);
  transform()->translate({d.x, d.y, 0});
}

void Parralax::Colorisation() {
  if (!AdaptColor || !Background) return;
  if (auto* art = getComponent<SpriteRenderer>()) art->color = Background->startColor;
}

void Parralax::onCloned(const CloneMap& map) {
  map.remap(Camera);
  map.remap(Background);
}
