#include "arenas/electricity.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/Pied.h"
#include "match/endgame.h"
#include "weapons/teleportable.h"

namespace {
constexpr int kFirstFighterBodyLayer = 8;
constexpr int kSecondFighterBodyLayer = 11;
}  // namespace

void electricity::onTriggerEnter(Collider* other) {
  if (!other) return;
  GameObject* entering = other->gameObject();
  Transform* parent = entering->transform()->parent();
  ParentStick = parent ? parent->gameObject() : entering;
  if (!entering->getComponent<teleportable>()) {
    int fighterLayer = -1;
    for (Collider* c : ParentStick->getComponentsInChildren<Collider>(true)) {
      if (c->getComponent<teleportable>()) continue;
      c->setEnabled(false);
      Log::info("transparent");
      const int layer = c->gameObject()->layer();
      if (layer == kFirstFighterBodyLayer || layer == kSecondFighterBodyLayer) fighterLayer = layer;
    }
    // A fighter without colliders (whether its body or its weapon touched the floor) can
    // neither hit nor be hit, nor touch an out-of-arena zone on its way down: the shock
    // is its fall.
    if (fighterLayer >= 0)
      if (endgame* zone = world().findObjectOfType<endgame>()) zone->fell(fighterLayer == kSecondFighterBodyLayer);
  }
  for (Rigidbody* body : ParentStick->getComponentsInChildren<Rigidbody>(true)) {
    if (body->getComponent<teleportable>()) continue;
    if (auto* foot = body->getComponent<Pied>()) foot->haut = false;
    body->setConstraints(body->constraints() | Constraints::FreezeRotation);
    if (source) source->playOneShot(PowerAbility1);
  }
}

void electricity::onCloned(const CloneMap& map) {
  map.remap(ParentStick);
  map.remap(source);
}
