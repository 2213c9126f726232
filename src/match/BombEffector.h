#pragma once
// Switches its effect on whenever it is enabled.
#include "engine/core/Component.h"

class GameObject;

class BombEffector : public ComponentOf<BombEffector> {
 public:
  GameObject* Effet = nullptr;

  void onEnable() override;
  void onCloned(const CloneMap& map) override;
};
