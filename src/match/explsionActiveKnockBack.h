#pragma once
// A knock-back burst: its field comes on whenever the burst does.
#include "engine/core/Component.h"

class GameObject;

class explsionActiveKnockBack : public ComponentOf<explsionActiveKnockBack> {
 public:
  GameObject* KnockBack = nullptr;

  void onEnable() override;
  void onCloned(const CloneMap& map) override;
};
