#pragma once
// The station's two alarm lamps: each is red while its train is within 80 units of the
// arena's middle, green otherwise.
#include "engine/core/Component.h"

class GameObject;

class GareManager : public ComponentOf<GareManager> {
 public:
  GameObject* Train1 = nullptr;
  GameObject* Train2 = nullptr;
  GameObject* AlarmeHaut = nullptr;
  GameObject* AlarmeBas = nullptr;

  void update() override;
  void onCloned(const CloneMap& map) override;
};
