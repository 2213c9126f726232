/*
 * Fills a pool of inactive copies at start, then a repeating call places one free copy at a time.
 * A block's own active flag is the only record of whether it is free, so switching it off returns
 * it to the pool.
 */
#include "arenas/Createrrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

void Createrrain::start() {
  for (int i = 0; i < pooledAmount && bloc; ++i) {
    GameObject* copy = world().instantiate(bloc);
    copy->setActive(false);
    // The pool lives with the spawner, so it goes when the arena goes.
    copy->transform()->setParent(transform(), true);
    blocs.push_back(copy);
  }
  invokeRepeating("CreaBlocs", 15, fireTime);
}

void Createrrain::CreaBlocs() {
  ypos = Random::range(hauteurObjectmin, hauteurObjectmax);
  mirroir = Random::range(0, 2);
  if (mirroir == 1) Log::info("INVERSION");
  xpos = Random::range(MinPosition, MaxPosition);
  blocPoolPosition = {xpos, ypos};
  for (GameObject* b : blocs) {
    // Active blocks are skipped; the chosen one is placed and turned before it is switched on, so
    // it never shows at its old spot.
    if (!b || b->activeSelf()) continue;
    b->transform()->setPosition({xpos, ypos, 0});
    b->transform()->setRotation(transform()->rotation());
    b->setActive(true);
    return;
  }
}

void Createrrain::onCloned(const CloneMap& map) {
  map.remap(bloc);
  for (GameObject*& b : blocs) b = map.map(b);
}
