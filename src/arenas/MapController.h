#pragma once
// On each arena template: when the arena starts, puts both fighters on its start
// marks, shows its background and, for arenas that want it, swaps the fight camera
// for the one that follows the first fighter only.
#include "engine/core/Component.h"

class GameObject;
class Transform;

class MapController : public ComponentOf<MapController> {
 public:
  Transform* StartingplayerPos = nullptr;
  Transform* StartingEnemyPos = nullptr;
  GameObject* StartingPlayer = nullptr;
  GameObject* StartingEnemy = nullptr;
  GameObject* bg = nullptr;
  Transform* CamTransform = nullptr;
  bool UseOtherCam = false;

  void start() override;
  void onCloned(const CloneMap& map) override;
};
