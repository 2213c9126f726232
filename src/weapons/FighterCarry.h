#pragma once
// What every behaviour that carries a whole fighter somewhere shares (portals, the
// wand's teleport, the knife's slice): the fighter goes see-through and comes back
// solid with exactly the colliders it had, its bodies are moved together so the
// ragdoll keeps its shape, and a landing point never lies inside or beyond a wall.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/Physics.h"

class GameObject;
class World;

namespace FighterCarry {

// The bodies under a fighter's root that travel with it: all but teleportable ones.
std::vector<Rigidbody*> carriedBodies(GameObject* root);

// Disables every enabled collider under root (skipping those on objects named keepName,
// when given) and returns them, so that exactly these come back. Writes logLine for each.
std::vector<Collider*> makeSeeThrough(GameObject* root, const char* keepName, const char* logLine);
void makeSolid(const std::vector<Collider*>& colliders, const char* logLine);

// Moves every carried body under root by offset, the ragdoll's shape kept.
void moveBy(GameObject* root, Vector2 offset);

// Where a fighter whose main body is at from may land when sent to to: short of the
// first wall or ground in between, by margin, so that no body part ends up inside it.
Vector2 clearLanding(World& world, Vector2 from, Vector2 to, float margin);

// Where a carry from `from` towards `to` must stop for the landing to lie inside the
// out-of-arena zones' inner faces by margin: a fighter put down beyond a zone never
// touches it, and the fight never ends. Put down short of the zone it falls in instead.
// A carry that starts outside those faces goes nowhere.
Vector2 shortOfZones(World& world, Vector2 from, Vector2 to, float margin);

// Whether a body under root has reached an out-of-arena zone (is at or past its inner
// face): a see-through fighter drifts through walls, and would pass the zone unseen.
bool reachesZone(World& world, GameObject* root);

// Whether a point lies within the arena's out-of-arena zones, by margin inside their
// middles (true when the scene has none): a fighter carried beyond them would never touch a zone, and the fight would
// never end.
bool insideWorld(World& world, Vector2 point, float margin = 0);

// Whether ground or a wall (anything on their layers that is not a loose dynamic body)
// lies within radius of centre: a portal pressed into the ground between a pad and the
// soil put whoever it carried inside the slab, and they came out under the floor.
bool buriedInSolid(World& world, Vector2 centre, float radius);

// How far a carry of bodies by offset must be raised for none of them to land inside the
// ground under the exit's middle at height top (by margin): a fighter that went into a
// portal hand first arrived with its chest below the exit, and an exit at rest on the
// ground put the chest inside the slab, to come out under the floor.
float liftOutOfGround(World& world, const std::vector<Rigidbody*>& bodies, Vector2 offset, float top, float margin);

// The fight has been decided: a carry that ends now leaves the fighter frozen.
bool matchHasEnded(World& world);

}  // namespace FighterCarry
