/*
 * Switches a pooled bullet off shortly after its first contact, or at once when it leaves its
 * bounds. The contact sets TimeDestroy, and physicsStep counts it down and shows the impact effect
 * at 1.
 */
#include "weapons/ball.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kAfterContact = 5;        // gone 4 steps after the first contact
constexpr int kAfterWeaponContact = 4;  // 3 steps after striking a weapon
constexpr int kAfterContactInstant = 2;  // 1 step
}  // namespace

// Clears a countdown left over from a flight that ended out of bounds.
void ball::onEnable() { TimeDestroy = 0; }

void ball::physicsStep() {
  // With no contact this runs from 0 into negatives and so never equals 1.
  TimeDestroy -= 1;
  if (TimeDestroy == 1) {
    gameObject()->setActive(false);
    if (!IsViolet && shootExplosion && !shootExplosion->activeSelf())
      Pools::launch(shootExplosion, transform()->position().xy(), 0);
    return;
  }
  if (!bounds.contains(transform()->position().xy())) gameObject()->setActive(false);
}

void ball::onCollisionEnter(const Collision& c) {
  // Later contacts do not change the timer.
  if (TimeDestroy > 0) return;
  TimeDestroy = kAfterContact;
  if (c.gameObject && c.gameObject->tag() == "arme") TimeDestroy = kAfterWeaponContact;
  // Tested last, so it also overrides the weapon contact's 4.
  if (InstantDestroy) TimeDestroy = kAfterContactInstant;
}

void ball::onCloned(const CloneMap& map) { map.remap(shootExplosion); }
