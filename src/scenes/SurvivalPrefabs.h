#pragma once
// What survival adds to the fight scene: the arena with its wave controller and spawn
// points, the computer fighter templates, the kill count, the coin pop-up, the advert
// notice and the result panel with revive and home.
#include <vector>

class World;
class Canvas;
class GameObject;
class GameManager;
class GameBegin;
class SceneLoad;
class JoyStick;
class barre;
struct FighterParts;
struct ArenaLinks;

struct SurvivalLinks {
  GameManager* manager = nullptr;
  GameBegin* setup = nullptr;
  SceneLoad* controls = nullptr;
  FighterParts* person = nullptr;
  barre* personBar = nullptr;
  barre* otherBar = nullptr;
  JoyStick* stick = nullptr;
};

// The computer fighters' weapons, one template each: slot, coins and kill value.
struct SurvivalFoe {
  int weaponSlot;
  int coins;
  int kills;
};
const std::vector<SurvivalFoe>& survivalFoes();

void buildSurvival(World& world, Canvas* canvas, const ArenaLinks& arena, const SurvivalLinks& links);
