/*
 * Turns a pooled arrow along its velocity, then retires it by timer after a contact, or at once
 * when it leaves its bounds. Both ways lift the body's constraints, so the next flight can move
 * and turn. onEnable resets the contact state for that flight.
 */
#include "weapons/arrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/WeaponPools.h"
#include "engine/core/DeterministicMath.h"

namespace {
constexpr int kStickSteps = 7;        // a contact starts the timer here: gone 6 steps later
constexpr int kGroundStickSteps = 3;  // on the ground with DestroyOnHit: gone 2 steps later
}  // namespace

void arrow::start() { rb = getComponent<Rigidbody>(); }

void arrow::onEnable() {
  HasTouch = false;
  rb = getComponent<Rigidbody>();
  // Without a contact the count only runs below 0 and so never meets 1.
  TimeDestroy = 0;
}

void arrow::physicsStep() {
  TimeDestroy -= 1;
  if (TimeDestroy == 1) {
    gameObject()->setActive(false);
    if (rb) rb->setConstraints(Constraints::None);
    if (shootExplosion && !shootExplosion->activeSelf())
      Pools::launch(shootExplosion, transform()->position().xy(), 0);
    return;
  }
  if (!bounds.contains(transform()->position().xy())) {
    if (rb) rb->setConstraints(Constraints::None);
    gameObject()->setActive(false);
    return;
  }
  if (!HasTouch && rb) {
    Vector2 v = rb->velocity();
    // A velocity of (3, 3) is 45 degrees; with angleRot 90 the arrow is set to -45.
    rb->setRotation(detmath::atan2(v.y, v.x) * kRadToDeg - angleRot);
  }
}

void arrow::onCollisionEnter(const Collision& c) {
  const std::string tag = c.gameObject ? c.gameObject->tag() : std::string();
  // Later contacts find the timer running and do not extend it.
  if (TimeDestroy <= 0) TimeDestroy = tag == "sol" && DestroyOnHit ? kGroundStickSteps : kStickSteps;
  HasTouch = true;
  if (rb) rb->setConstraints(Constraints::FreezeRotation);
  if (tag == "arme") Log::info("a fleche");
}

void arrow::onCloned(const CloneMap& map) {
  map.remap(rb);
  map.remap(shootExplosion);
}
