#pragma once
// A pulse: the object's scale swells and shrinks by a tenth around its start scale.
#include "engine/core/Component.h"

class makeview : public ComponentOf<makeview> {
 public:
  float taille = 1;
  float normaltaille = 1;
  float Maxtaille = 1.1f;
  float Mintaille = 1 / 1.1f;
  bool grow = false;

  void start() override;
  void physicsStep() override;
};
