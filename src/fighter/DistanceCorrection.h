#pragma once
// Puts a pooled part back in its start pose when it is switched off.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class DistanceCorrection : public ComponentOf<DistanceCorrection> {
 public:
  Vector2 InitPosition;
  float InitRotation = 0;  // degrees about z

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void remember();
};
