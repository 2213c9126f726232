/*
 * Copies the other renderer's active-and-enabled state every update; with either one absent
 * nothing changes.
 */
#include "arenas/CopieSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void CopieSprite::update() {
  auto* own = getComponent<SpriteRenderer>();
  if (!own || !SpriteCopie) return;
  own->setEnabled(SpriteCopie->isActiveAndEnabled());
}
