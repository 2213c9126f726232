#pragma once
// The fight scene's registry of well-known objects, so that fighters and weapons
// need no scene search.
#include <vector>

#include "engine/core/Component.h"

class GameObject;

class AllFindGameObjects : public ComponentOf<AllFindGameObjects> {
 public:
  static AllFindGameObjects* instance;

  GameObject* GamplayCamera = nullptr;
  GameObject* SoundEffect = nullptr;
  GameObject* GameManager = nullptr;  // found by tag when enabled
  GameObject* TeteAllFaces = nullptr;
  GameObject* Tete3EnemyFaces = nullptr;
  GameObject* PlayerBout = nullptr;
  GameObject* EnemyBout = nullptr;
  GameObject* Player = nullptr;
  GameObject* Enemy = nullptr;
  // Indexed by the weapon selection index.
  std::vector<GameObject*> PlayerGuns;
  std::vector<GameObject*> EnemyGuns;
  GameObject* PlayerFaces = nullptr;
  GameObject* EnemyFaces = nullptr;
  GameObject* Player1 = nullptr;
  GameObject* Enemy1 = nullptr;

  AllFindGameObjects();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void onCloned(const CloneMap& map) override;

  void init();
};
