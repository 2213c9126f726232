/*
 * Moves a whole fighter as a set of bodies and works out where it may be put down. A carrier
 * switches colliders off with makeSeeThrough, keeps the returned list and hands it to makeSolid at
 * the end. clearLanding and shortOfZones shorten a path, liftOutOfGround raises its end, and the
 * remaining queries answer yes or no about a place, a fighter or the match. Nothing is stored
 * between calls: zones and bodies are looked up afresh, and missing zones are skipped.
 */
#include "weapons/FighterCarry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "match/GameManager.h"
#include "weapons/teleportable.h"

namespace {
// What a fighter cannot pass: the walls (default layer) and the ground layer.
constexpr int kDefaultLayer = 0;
constexpr int kGroundLayer = 10;
}  // namespace

namespace FighterCarry {

std::vector<Rigidbody*> carriedBodies(GameObject* root) {
  std::vector<Rigidbody*> out;
  if (!root) return out;
  for (Rigidbody* body : root->getComponentsInChildren<Rigidbody>(true))
    if (!body->gameObject()->getComponentInParent<teleportable>()) out.push_back(body);
  return out;
}

std::vector<Collider*> makeSeeThrough(GameObject* root, const char* keepName, const char* logLine) {
  std::vector<Collider*> off;
  if (!root) return off;
  for (Collider* collider : root->getComponentsInChildren<Collider>(true)) {
    // A collider that is already off stays out of the list, otherwise makeSolid would switch it
    // on.
    if (!collider->enabled()) continue;
    if (keepName && collider->gameObject()->name() == keepName) continue;
    if (collider->gameObject()->getComponentInParent<teleportable>()) continue;
    collider->setEnabled(false);
    if (logLine) Log::info(logLine);
    off.push_back(collider);
  }
  return off;
}

// The pointers are used without a check, so the colliders must still exist when the list is handed
// back.
void makeSolid(const std::vector<Collider*>& colliders, const char* logLine) {
  for (Collider* collider : colliders) {
    collider->setEnabled(true);
    if (logLine) Log::info(logLine);
  }
}

void moveBy(GameObject* root, Vector2 offset) {
  for (Rigidbody* body : carriedBodies(root)) body->setPosition(body->position() + offset);
}

Vector2 clearLanding(World& world, Vector2 from, Vector2 to, float margin) {
  Vector2 path = to - from;
  float length = path.length();
  // A path this short has no usable direction, and dividing by a zero length would spoil the
  // result.
  if (length < 1e-4f) return to;
  Vector2 along = path / length;
  // Only what stands still stops a landing: loose bombs, spells and pieces on the same
  // layers are looked past.
  const std::uint32_t mask = layerBit(kDefaultLayer) | layerBit(kGroundLayer);
  float travelled = 0;
  // Each pass casts from just beyond the last loose body. After eight loose bodies in a row the
  // search gives up and accepts the target.
  for (int tries = 0; tries < 8; ++tries) {
    // The ray runs past the target by margin, so a wall just behind it counts too: with a path of
    // 10 and a margin of 0.5, a wall at 10.3 pulls the landing back to 9.8.
    auto hit = world.physics().raycast(from + along * travelled, along, length + margin - travelled, mask);
    if (!hit) return to;
    float at = travelled + hit->distance;
    // A collider without a body counts as standing still. The lower bound of 0 keeps a wall nearer
    // than margin from putting the landing behind the start.
    if (!hit->rigidbody || hit->rigidbody->bodyType() != BodyType::Dynamic)
      return from + along * std::max(0.0f, std::min(length, at - margin));
    travelled = at + 0.01f;
  }
  return to;
}

namespace {
// Half the zone's box along the axis that faces the arena (0 for a zone without a box).
float halfDepth(GameObject* zone, bool vertical) {
  auto* box = zone->getComponent<BoxCollider>();
  if (!box) return 0;
  return 0.5f * (vertical ? box->size().y : box->size().x);
}
// The arena's out-of-arena zones, which the arena names; any may be missing.
struct Zones {
  GameObject* left;
  GameObject* right;
  GameObject* below;
};

Zones zonesOf(World& world) {
  // The order must match the fields of Zones, since callers unpack the result by position.
  return {world.find("endgame left"), world.find("endgame right"), world.find("endgame below")};
}
}  // namespace

Vector2 shortOfZones(World& world, Vector2 from, Vector2 to, float margin) {
  Vector2 path = to - from;
  float t = 1;
  // The share of the path that keeps coordinate c (from a to b) on the inside of limit.
  auto clip = [&t](float a, float b, float limit, bool above) {
    // Going from 0 to 10 with an upper limit of 8 gives t = 0.8. A start outside sets t to 0, and
    // later calls can only keep or lower it. The division is sound because a lies inside the limit
    // and b outside, so they differ.
    bool fromInside = above ? a >= limit : a <= limit;
    bool toInside = above ? b >= limit : b <= limit;
    if (!fromInside) t = 0;
    else if (!toInside) t = std::min(t, (limit - a) / (b - a));
  };
  const auto [left, right, below] = zonesOf(world);
  // A left zone at x = -20 with a box 4 wide and a margin of 1 gives a limit of -17.
  if (left) clip(from.x, to.x, left->transform()->position().x + halfDepth(left, false) + margin, true);
  if (right) clip(from.x, to.x, right->transform()->position().x - halfDepth(right, false) - margin, false);
  if (below) clip(from.y, to.y, below->transform()->position().y + halfDepth(below, true) + margin, true);
  // One share scales both coordinates, so the landing stays on the straight line from from to to.
  return from + path * std::max(0.0f, t);
}

bool reachesZone(World& world, GameObject* root) {
  const auto [left, right, below] = zonesOf(world);
  for (Rigidbody* body : carriedBodies(root)) {
    Vector2 p = body->position();
    // Body positions are compared, not collider outlines, and one body at the face is enough.
    if (left && p.x <= left->transform()->position().x + halfDepth(left, false)) return true;
    if (right && p.x >= right->transform()->position().x - halfDepth(right, false)) return true;
    if (below && p.y <= below->transform()->position().y + halfDepth(below, true)) return true;
  }
  return false;
}

bool insideWorld(World& world, Vector2 point, float margin) {
  const auto [left, right, below] = zonesOf(world);
  // No halfDepth here, so this is looser than reachesZone: for a left zone at -20 with a box 4
  // wide, x = -19 still passes with no margin, while reachesZone already reports it.
  if (left && point.x <= left->transform()->position().x + margin) return false;
  if (right && point.x >= right->transform()->position().x - margin) return false;
  if (below && point.y <= below->transform()->position().y + margin) return false;
  return true;
}

bool buriedInSolid(World& world, Vector2 centre, float radius) {
  const std::uint32_t mask = layerBit(kDefaultLayer) | layerBit(kGroundLayer);
  for (Collider* c : world.physics().overlapCircle(centre, radius, mask)) {
    Rigidbody* body = c->attachedRigidbody();
    if (!body || body->bodyType() != BodyType::Dynamic) return true;
  }
  return false;
}

float liftOutOfGround(World& world, const std::vector<Rigidbody*>& bodies, Vector2 offset, float top, float margin) {
  const std::uint32_t mask = layerBit(kDefaultLayer) | layerBit(kGroundLayer);
  float lift = 0;
  for (Rigidbody* body : bodies) {
    Vector2 at = body->position() + offset;
    if (at.y >= top) continue;
    // The ray drops from top at the body's own x and reaches margin below its landing point. With
    // top 5, a landing at 3, a margin of 0.5 and ground at 4, the lift is 4.5 - 3 = 1.5.
    auto hit = world.physics().raycast({at.x, top}, {0, -1}, top - at.y + margin, mask);
    if (!hit || (hit->rigidbody && hit->rigidbody->bodyType() == BodyType::Dynamic)) continue;
    // The largest lift wins, because one raise has to serve all bodies if the ragdoll is to keep
    // its shape.
    lift = std::max(lift, hit->point.y + margin - at.y);
  }
  return lift;
}

bool matchHasEnded(World& world) {
  // A hidden message does not count: its sprite must be enabled. Otherwise an active completion
  // panel decides.
  if (GameObject* message = world.find("EndMessage"))
    if (auto* sprite = message->getComponent<SpriteRenderer>(); sprite && sprite->enabled()) return true;
  GameManager* manager = GameManager::instance;
  if (!manager) return false;
  for (GameObject* panel : {manager->GameCompletePanel, manager->SurvivalCompletePanel})
    if (panel && panel->activeSelf()) return true;
  return false;
}

}  // namespace FighterCarry
