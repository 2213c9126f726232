#pragma once
// Fight-scene set-up for the mode: shows the health bars and the online connection
// checker where needed, creates the arena (the chosen map, the next of the rotation, or
// the survival arena) and keeps both fighters frozen until they have settled.
#include <string>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class GameManager;
class Rigidbody;

class GameBegin : public ComponentOf<GameBegin> {
 public:
  // Position in the map rotation, kept for the whole process.
  static inline int MapInt = 0;

  Rigidbody* rbjoueur1 = nullptr;
  Rigidbody* rbjoueur2 = nullptr;
  // Settling countdown in steps: with N >= 2 the fighters stay frozen through N - 1 steps.
  int count = 2;
  int MapSelection = 0;  // unused
  int RandomMap = 0;     // the map index used for this match
  std::string arenaName;  // the name of the arena template fought on
  int TotalMap = 0, minMap = 0;
  GameManager* SkinChoose = nullptr;
  GameObject* JoystickToErase = nullptr;  // unused
  GameObject* Joystick1Base = nullptr;    // unused
  GameObject* JoystickMoove = nullptr;    // unused
  GameObject* LimiteDeLaMap = nullptr;    // unused
  GameObject* TwoPLayer = nullptr;        // unused
  GameObject* BarreGauche = nullptr;
  GameObject* BarreDroite = nullptr;
  GameObject* checkInternetConnection = nullptr;
  GameObject* SurvivalMap = nullptr;  // template carrying the survival controller
  GameObject* Boundry = nullptr;
  std::vector<GameObject*> Maps;  // templates; an empty entry is built by buildMap when first played
  std::function<GameObject*(int index)> buildMap;
  // Map indexes in play order; at least as long as Maps.
  std::vector<int> MapsIndex;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

 // Arena index's template (built first if it was not), or null for an index out of range.
  GameObject* mapTemplate(int index);

 private:
  void startSurvival();
  void startChosenMap();
  void startMapRotation();
  GameObject* createMap(int index);

  bool released_ = false;
};
