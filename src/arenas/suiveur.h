#pragma once
// Something that trails a fighter's head (2 units to its left, delay above it), catching
// up in proportion to how far behind it is.
#include "engine/core/Component.h"

class GameObject;

class suiveur : public ComponentOf<suiveur> {
 public:
  GameObject* Joueur = nullptr;
  float xpos = 0, ypos = 0;
  float delay = 1;  // height above the head
  float speed = 1;  // gain, per second
  bool Player1 = false;  // true follows the second fighter

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override { map.remap(Joueur); }
};
