/*
 * Places a name card over a platform on screen after each frame's updates and writes into it the
 * skin name the selection shows for one side. With no selection, skin table, camera, rectangle or
 * active platform, the card is hidden and nothing else is touched.
 */
#include "menus/SkinNameCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/PlaySkin.h"
#include "menus/SelectionManager.h"

void SkinNameCard::follow() {
  const SelectionManager* s = selection ? selection : SelectionManager::instance;
  const Camera* cam = Camera::main(world());
  auto* rect = getComponent<RectTransform>();
  const bool seen = s && s->SkinData && cam && rect && platform && platform->activeInHierarchy();
  if (card && card->activeSelf() != seen) card->setActive(seen);
  if (!seen) return;
  const Vector3 at = platform->transform()->position();
  const Canvas* canvas = rect->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  // The offset grows with the canvas: 10 units at a scale factor of 2 move the card 20 screen
  // pixels.
  rect->setPosition(cam->worldToScreen({at.x, at.y}) + offset * scale);
  if (label) label->text = s->SkinData->nameOf(IsPlayer ? s->shownPlayerSkin() : s->shownEnemySkin());
}

void SkinNameCard::onCloned(const CloneMap& map) {
  map.remap(selection);
  map.remap(platform);
  map.remap(card);
  map.remap(label);
}
