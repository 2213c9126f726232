/*
 * Checks the steering on a repeating timer and flips the sprite by the sign of its horizontal
 * part. The last non-zero direction is remembered, so a fighter that stops keeps its facing.
 */
#include "fighter/SkinOrientation.h"

#include "engine/core/GameObject.h"

#include "engine/render/SpriteRenderer.h"
#include "fighter/PlayerDirection.h"

SkinOrientation::SkinOrientation() { bindMethod("inclineTime", &SkinOrientation::inclineTime); }

void SkinOrientation::start() {
  skin = getComponent<SpriteRenderer>();
  invokeRepeating("inclineTime", 0.7f, 0.4f);
}

void SkinOrientation::inclineTime() {
  if (!dir || !skin) return;
  if (dir->direction != Vector2{0, 0}) direction = dir->direction;
  // An orientation of -1 reverses the test for a sprite drawn facing the other way.
  float p = direction.x * orientation;
  if (p > 0.1f)
    skin->flipX = false;
  else if (p < 0.1f)
    skin->flipX = true;
}

void SkinOrientation::onCloned(const CloneMap& map) {
  map.remap(dir);
  map.remap(skin);
}
