/*
 * Turns the linked effect on and leaves switching it off to others.
 */
#include "match/BombEffector.h"

#include "engine/core/GameObject.h"

void BombEffector::onEnable() {
  if (Effet) Effet->setActive(true);
}

void BombEffector::onCloned(const CloneMap& map) { map.remap(Effet); }
