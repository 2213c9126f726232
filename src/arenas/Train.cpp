/*
 * The physics step drives the crossing and the wait at each end, while trigger contacts throw what
 * the train meets. Both share direction, which also aims the throw, and knocked_, which limits it
 * to one throw per object until the train turns.
 */
#include "arenas/Train.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
constexpr int kFirstFighterBodyLayer = 8;
constexpr int kSecondFighterBodyLayer = 11;
}  // namespace

void Train::physicsStep() {
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  const float dt = world().time().fixedDeltaTime;
  Vector2 p = body->position();
  // The sign test lets the train leave again: at 111 running right it waits, but once direction is
  // -1 the product is negative and it moves, though still past 110.
  bool outside = std::fabs(p.x) >= turnAround && p.x * direction > 0;
  if (outside) {
    waited += dt;
    if (waited < waitSeconds) return;
    waited = 0;
    direction = -direction;
    knocked_.clear();
  }
  body->movePosition({p.x + direction * speed * dt, p.y});
}

void Train::onTriggerEnter(Collider* other) {
  if (!other) return;
  auto* hit = other->getComponent<Rigidbody>();
  // Only dynamic bodies can be thrown; static and kinematic ones are ignored.
  if (!hit || hit->bodyType() != BodyType::Dynamic) return;
  // A fighter's body parts hang under the fighter: the whole fighter is thrown together.
  Transform* parent = other->transform()->parent();
  const int layer = other->gameObject()->layer();
  const bool fighterPart = parent && (layer == kFirstFighterBodyLayer || layer == kSecondFighterBodyLayer);
  GameObject* thrown = fighterPart ? parent->gameObject() : other->gameObject();
  // Several parts of one fighter can enter in turn, and without this each would reset the whole
  // fighter's velocity.
  if (std::find(knocked_.begin(), knocked_.end(), thrown) != knocked_.end()) return;
  knocked_.push_back(thrown);
  // Replaces the old velocity rather than adding to it: with the default knock, a train running
  // left gives -12, 9.
  for (Rigidbody* body : thrown->getComponentsInChildren<Rigidbody>())
    if (body->bodyType() == BodyType::Dynamic) body->setVelocity({direction * knock.x, knock.y});
}

void Train::onCloned(const CloneMap& map) {
  for (GameObject*& o : knocked_) map.remap(o);
}
