#pragma once
// The arenas of the fight, each an inactive template that set-up copies and shows:
// ground, walls, bouncy pads, out-of-arena zones, a backdrop and props of its own,
// and the map start-up that places the fighters.
#include <vector>

class World;
class GameObject;
class Transform;
class Rigidbody;

struct ArenaLinks {
  GameObject* player = nullptr;  // the fighters' roots
  GameObject* enemy = nullptr;
  Transform* camera = nullptr;
  Rigidbody* playerBody = nullptr;  // frozen when a fighter falls out
  Rigidbody* enemyBody = nullptr;
};

// The ground's top in every arena, so that fighters stand the same way everywhere.
inline constexpr float kArenaGroundTop = -5.5f;

// One arena: the name the chooser shows, and what builds its inactive template.
struct ArenaEntry {
  const char* name;
  GameObject* (*build)(World& world, const ArenaLinks& links);
};

// Every arena, in their numbers' order: --map K, the chooser's picture K and the
// rotation's arena K are entry K-1.
const std::vector<ArenaEntry>& arenaTable();

// The templates of arenaTable(), in its order.
std::vector<GameObject*> buildArenaTemplates(World& world, const ArenaLinks& links);

// The survival arena's template; its spawn points are added to spawnPoints.
GameObject* buildSurvivalArenaTemplate(World& world, const ArenaLinks& links, std::vector<Transform*>& spawnPoints);
