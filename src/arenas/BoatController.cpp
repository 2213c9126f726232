/*
 * Turns the body's height over the water line into a force against gravity on every physics step.
 * The force acts at the keel, half a sprite below the centre along the body's own up axis, so a
 * tilted hull also gets a turning push.
 */
#include "arenas/BoatController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"

void BoatController::physicsStep() {
  if (playerAttach) return;
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  Vector3 position = transform()->position();
  // 1 at the water line, 0 at floatHeight above it: with floatHeight 2, a body 1 unit up gets 0.5.
  forceFactor = 1 - (position.y - waterLevel) / floatHeight;
  if (!(forceFactor > 0)) return;
  float halfHeight = 0;
  if (auto* art = getComponent<SpriteRenderer>(); art && art->sprite)
    halfHeight = (art->sprite->boundsMax().y - art->sprite->boundsMin().y) * 0.5f *
                 std::abs(transform()->lossyScale().y);
  Vector2 keel = position.xy() - transform()->up() * halfHeight;
  actionPoint = {keel.x, keel.y, position.z};
  Vector2 g = world().physics().gravity();
  float lift = (forceFactor - body->velocity().y * bounceDamp) * (waterDensity * floatFactor);
  upLift = {-g.x * lift, -g.y * lift, 0};
  body->addForceAtPosition({upLift.x, upLift.y}, keel);
}
