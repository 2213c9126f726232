/*
 * Turns the carrier's switching off into one jump: onEnable arms it, and onDisable uses that up
 * and shifts the fighter by a single offset.
 */
#include "weapons/teleport.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "weapons/FighterCarry.h"

void teleport::onEnable() { live_ = true; }

void teleport::onDisable() {
  // A scene torn down switches carriers off too: no jump then.
  if (!live_ || gameObject()->isDestroyed() || !Corps || !PointToChange) return;
  live_ = false;
  for (Rigidbody* body : FighterCarry::carriedBodies(PointToChange)) {
    body->setVelocity({});
    body->setAngularVelocity(0);
  }
  Vector2 from = Corps->transform()->position().xy();
  Vector2 to = FighterCarry::clearLanding(world(), from, transform()->position().xy(), kWallMargin);
  // Starts from the point the wall check already shortened, so both limits hold.
  to = FighterCarry::shortOfZones(world(), from, to, kWallMargin);
  // Measured on Corps but applied to the whole root: from (2, 0) to (7, 0) moves it by (5, 0).
  DistanceToTeleport = to - from;
  FighterCarry::moveBy(PointToChange, DistanceToTeleport);
}

void teleport::onCloned(const CloneMap& map) {
  map.remap(Corps);
  map.remap(PointToChange);
}
