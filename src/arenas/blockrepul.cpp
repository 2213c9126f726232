/*
 * A contact sets full green and the physics steps darken it; a new contact during the fade starts
 * it over.
 */
#include "arenas/blockrepul.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void blockrepul::start() { Bloc = getComponent<SpriteRenderer>(); }

void blockrepul::onCollisionEnter(const Collision&) {
  colorIntensity = 1;
  if (Bloc) Bloc->color = Color(0, 1, 0, 1);
}

void blockrepul::physicsStep() {
  // Stops near 0.1, so the block rests at a very dark green.
  if (colorIntensity <= 0.1f) return;
  colorIntensity -= 0.05f;
  if (Bloc) Bloc->color = Color(0, colorIntensity, 0, 1);
}
