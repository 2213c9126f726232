#pragma once
// Drops blocks into the arena from a small pool: every fireTime seconds (the first after
// 15 s) the first switched-off block reappears at a random point of the spawn range.
// With every block in play, nothing appears.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Createrrain : public ComponentOf<Createrrain> {
 public:
  Vector2 blocPoolPosition{10, 3};
  float fireTime = 10;
  GameObject* bloc = nullptr;  // template
  float MinPosition = 0, MaxPosition = 0;
  int pooledAmount = 3;
  float xpos = 0, ypos = 0;
  float hauteurObjectmin = 0, hauteurObjectmax = 0;
  int mirroir = 0;
  std::vector<GameObject*> blocs;

  Createrrain() { bindMethod("CreaBlocs", &Createrrain::CreaBlocs); }
  void start() override;
  void CreaBlocs();
  void onCloned(const CloneMap& map) override;
};
