#include "weapons/teleportKnife.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "weapons/FighterCarry.h"
#include "weapons/teleport.h"

namespace {
constexpr float kBeyond = 0.5f;  // of the body-to-slice distance, past the slice
constexpr float kVelocityDivisor = 1.1f;
}  // namespace

void teleportKnife::onEnable() { time = 0; }

void teleportKnife::onDisable() {
  time = 0;
  // Switched off early (the fight ended, the pool was reset): the fighter must not stay
  // see-through.
  if (!gameObject()->isDestroyed()) FighterCarry::makeSolid(seeThrough_, nullptr);
  seeThrough_.clear();
}

void teleportKnife::physicsStep() {
  if (!Corps || !PointToChange) return;
  time += 1;
  if (time == 1) seeThrough_ = FighterCarry::makeSeeThrough(PointToChange, kSliceName, nullptr);
  // Knocked through a wall while see-through, the fighter reached a zone: solid again at
  // once, so that the zone sees it and the fall ends the fight.
  if (time > 1 && FighterCarry::reachesZone(world(), PointToChange)) {
    FighterCarry::makeSolid(seeThrough_, nullptr);
    seeThrough_.clear();
    gameObject()->setActive(false);
    return;
  }

  if (time == kCarryStep) {
    Vector2 slice = transform()->position().xy();
    Vector2 from = Corps->transform()->position().xy();
    DistanceToTeleport = Vector3(slice - from);
    Vector2 to = FighterCarry::clearLanding(world(), from, slice + (slice - from) * kBeyond, teleport::kWallMargin);
    // A slice thrown down a gap or over the end wall puts its fighter above the pit, not past the zones.
    to = FighterCarry::shortOfZones(world(), from, to, teleport::kWallMargin);
    FighterCarry::moveBy(PointToChange, to - from);
  }

  if (time > kReleaseAfter) release();
}

void teleportKnife::release() {
  FighterCarry::makeSolid(seeThrough_, nullptr);
  // Emptied before the slice goes off, so that onDisable finds nothing left to restore.
  seeThrough_.clear();
  Vector2 fling{xVeloce / kVelocityDivisor, yVeloce / kVelocityDivisor};
  for (Rigidbody* body : FighterCarry::carriedBodies(PointToChange)) body->setVelocity(fling);
  gameObject()->setActive(false);
}

void teleportKnife::onCloned(const CloneMap& map) {
  map.remap(Corps);
  map.remap(PointToChange);
  // A copied list would name the original fighter's colliders.
  seeThrough_.clear();
}
