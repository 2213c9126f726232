#include "arenas/electricity.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/Pied.h"
#include "match/AllFindGameObjects.h"
#include "match/endgame.h"
#include "weapons/teleportable.h"

namespace {
constexpr int kFirstFighterBodyLayer = 8;
constexpr int kSecondFighterBodyLayer = 11;
}  // namespace

// The fighter an entering part belongs to, if any.
GameObject* electricity::fighterOf(GameObject* entering) {
  if (AllFindGameObjects* registry = AllFindGameObjects::instance)
    for (GameObject* fighter : {registry->Player, registry->Enemy})
      if (fighter && entering->transform()->isChildOf(fighter->transform())) return fighter;
  return nullptr;
}

// The shot an entering part belongs to, if it belongs to one: a part marked teleportable
// or one that hangs under such a part (the knife's slice carries its knock-back field).
GameObject* electricity::travellingAlone(GameObject* entering) {
  for (Transform* t = entering->transform(); t; t = t->parent())
    if (t->gameObject()->getComponent<teleportable>()) return t->gameObject();
  return nullptr;
}

// A body of the fighter's own, or one hinged to it (through other hinged weapon bodies):
// the current runs into the fighter. A hook in flight or a boomerang is joined by
// nothing.
bool electricity::heldByFighter(Rigidbody* body) {
  for (int depth = 0; body && depth < 4; ++depth) {
    const int layer = body->gameObject()->layer();
    if (layer == kFirstFighterBodyLayer || layer == kSecondFighterBodyLayer) return true;
    Rigidbody* next = nullptr;
    for (HingeJoint* hinge : body->gameObject()->getComponents<HingeJoint>())
      if (hinge->enabled() && hinge->connectedBody()) next = hinge->connectedBody();
    body = next;
  }
  return false;
}

void electricity::onTriggerEnter(Collider* other) {
  if (!other) return;
  GameObject* entering = other->gameObject();
  if (GameObject* shot = travellingAlone(entering)) {
    // It travels alone: it keeps its colliders and only the body it belongs to stops
    // turning. Its fighter is not touched (a guitar's note on the floor froze every limb
    // of its player).
    Transform* parent = shot->transform()->parent();
    ParentStick = parent ? parent->gameObject() : shot;
    Rigidbody* body = other->attachedRigidbody();
    if (!body) body = entering->getComponentInParent<Rigidbody>();
    if (body) body->setConstraints(body->constraints() | Constraints::FreezeRotation);
    if (source) source->playOneShot(PowerAbility1);
    return;
  }
  // A fighter goes whole, whether its body or any part of what it holds touched the floor
  // (the guitar's beam is a child of the guitar: shocking only the guitar left the fighter
  // in play with a weapon that could no longer strike, and with both guitars gone so
  // nobody could win). A weapon loose from its fighter is left alone: shocked on its
  // own it lost its colliders for the rest of the fight.
  GameObject* fighter = fighterOf(entering);
  if (fighter) {
    Rigidbody* body = other->attachedRigidbody();
    if (!body) body = entering->getComponentInParent<Rigidbody>();
    if (!heldByFighter(body)) return;
    ParentStick = fighter;
  } else {
    Transform* parent = entering->transform()->parent();
    ParentStick = parent ? parent->gameObject() : entering;
  }
  int fighterLayer = -1;
  for (Collider* c : ParentStick->getComponentsInChildren<Collider>(true)) {
    if (c->getComponent<teleportable>()) continue;
    c->setEnabled(false);
    Log::info("transparent");
    const int layer = c->gameObject()->layer();
    if (layer == kFirstFighterBodyLayer || layer == kSecondFighterBodyLayer) fighterLayer = layer;
  }
  // A fighter without colliders can neither hit nor be hit, nor touch an out-of-arena
  // zone on its way down: the shock is its fall.
  if (fighterLayer >= 0)
    if (endgame* zone = world().findObjectOfType<endgame>()) zone->fell(fighterLayer == kSecondFighterBodyLayer);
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
