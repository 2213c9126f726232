#pragma once
// Survival's out-of-arena zone. The survival arena is walled, yet a ragdoll can still be
// thrown over a wall or onto its top, or squeezed through the floor; with no zone a foe
// lost out there still counts as alive and holds the next wave back for good, and a
// person lost out there can neither be reached nor die. A computer fighter whose trunk
// reaches the zone leaves the run (no kill, no coins); the person is set down again
// above the start mark, its health as it was.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Rigidbody;
class Transform;

class SurvivalFallZone : public ComponentOf<SurvivalFallZone> {
 public:
  GameObject* person = nullptr;     // the person's fighter root: every body under it moves
  Rigidbody* personBody = nullptr;  // the torso, set down at the start mark
  Transform* restart = nullptr;     // the start mark
  float dropHeight = 2;             // the torso lands from this high above the mark

  void onTriggerEnter(Collider* other) override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

  // Every body of the person's fighter jumps by one offset, so the joints stay whole,
  // and stops.
  void PutPersonBack();

 private:
  void touched(GameObject* other);
};
