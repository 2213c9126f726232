/*
 * Sorts whatever touches the zone by tag and layer: a foe's trunk makes its AiHandler leave the
 * arena, while the person's trunk has the whole body moved back above the restart point. Trigger
 * and collision contacts share one path, so the zone works with either kind of collider.
 */
#include "match/SurvivalFallZone.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "match/AiHandler.h"

namespace {
constexpr int kPersonBodyLayer = 8;
constexpr int kFoeBodyLayer = 11;
constexpr const char* kTrunkTag = "pointfaible";

// Walks up the parents, so the root itself counts as under it; a null object gives false.
bool isUnder(const GameObject* object, const GameObject* root) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}
}  // namespace

void SurvivalFallZone::onTriggerEnter(Collider* other) { touched(other ? other->gameObject() : nullptr); }

void SurvivalFallZone::onCollisionEnter(const Collision& collision) { touched(collision.gameObject); }

void SurvivalFallZone::touched(GameObject* other) {
  // Only the trunk counts: a dragged hand pushed under the floor comes back with its body.
  if (!other || other->tag() != kTrunkTag) return;
  if (other->layer() == kFoeBodyLayer) {
    if (auto* foe = other->getComponentInParent<AiHandler>()) foe->LeaveArena();
  } else if (other->layer() == kPersonBodyLayer && person && isUnder(other, person)) {
    PutPersonBack();
  }
}

void SurvivalFallZone::PutPersonBack() {
  if (!person || !personBody || !restart) return;
  const Vector2 target = restart->position().xy() + Vector2{0, dropHeight};
  // One offset, measured from personBody, is added to every part so the pose survives the move.
  // With personBody at (3, -10) and a target of (0, 2), each part shifts by (-3, 12).
  const Vector2 offset = target - personBody->position();
  // Several parts reach the zone in one step: the later ones find the person back already.
  if (offset.length() < 0.01f) return;
  const Vector2 from = personBody->position();
  Log::info("Survival: the person left the arena at (" + std::to_string(from.x) + ", " + std::to_string(from.y) +
            ") and is set back at the start");
  for (Rigidbody* body : person->getComponentsInChildren<Rigidbody>()) {
    body->setPosition(body->position() + offset);
    // Without this the parts would keep their falling speed and spin after the move.
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

void SurvivalFallZone::onCloned(const CloneMap& map) {
  map.remap(person);
  map.remap(personBody);
  map.remap(restart);
}
