/*
 * Sets x afresh from the camera on each physics step, so no error builds up; y and z stay
 * untouched.
 */
#include "arenas/Parallax.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void Parallax::start() {
  startpos = transform()->position().x;
  if (auto* art = getComponent<SpriteRenderer>(); art && art->sprite)
    length = art->sprite->boundsMax().x - art->sprite->boundsMin().x;
}

void Parallax::physicsStep() {
  if (!cam) return;
  Vector3 p = transform()->position();
  // With the camera at 10, a fraction of 0.5 and startpos 3, x is 8.
  p.x = cam->transform()->position().x * parallaxEffect + startpos;
  transform()->setPosition(p);
}
