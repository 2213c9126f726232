/*
 * Recolours both lamps every update from the trains' current positions, with no state kept between
 * updates. A lamp without its train keeps the colour it has.
 */
#include "arenas/GareManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
void light(GameObject* lamp, const GameObject* train) {
  if (!lamp || !train) return;
  auto* art = lamp->getComponent<SpriteRenderer>();
  if (!art) return;
  // Only x counts, on either side of 0: -80 and 80 give red, 81 gives green.
  bool near = std::fabs(train->transform()->position().x) <= 80;
  art->color = near ? Color(0.9f, 0, 0, 0.3f) : Color(0, 0.2f, 0, 0.3f);
}
}  // namespace

void GareManager::update() {
  light(AlarmeHaut, Train1);
  light(AlarmeBas, Train2);
}

void GareManager::onCloned(const CloneMap& map) {
  map.remap(Train1);
  map.remap(Train2);
  map.remap(AlarmeHaut);
  map.remap(AlarmeBas);
}
