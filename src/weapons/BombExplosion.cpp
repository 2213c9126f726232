#include "weapons/BombExplosion.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "match/DestroyInTime.h"

namespace {
constexpr int kGroundLayer = 10;
constexpr int kBumpFactor = 3;
}  // namespace

void BombExplosion::start() {
  if (!source)
    if (GameObject* shared = world().find("SoundEffect")) source = shared->getComponent<SoundSource>();
}

void BombExplosion::onCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  // Resting on the ground does not shorten the fuse.
  if (other && other->layer() == kGroundLayer && other->compareTag("sol")) return;
  // Many bumps in one step multiplied the burnt time past what an int holds, and a fuse
  // wrapped round to negative would burn for ever: a fuse burnt through is burnt through.
  auto* fuse = getComponent<DestroyInTime>();
  if (fuse && fuse->time < fuse->timeToDesactive) fuse->time = std::min(fuse->time * kBumpFactor, fuse->timeToDesactive);
}

void BombExplosion::onDisable() {
  // A scene being torn down is no bomb going off.
  if (gameObject()->isDestroyed()) return;
  if (source && PowerAbilityEXPLOSE) source->playOneShot(PowerAbilityEXPLOSE);
  if (Explosion) {
    // Off first, so that an explosion still showing starts afresh, and moved before it is switched
    // on again.
    Explosion->setActive(false);
    Explosion->transform()->setPosition(transform()->position());
    Explosion->setActive(true);
  }
}

void BombExplosion::onCloned(const CloneMap& map) {
  map.remap(Explosion);
  map.remap(source);
}
