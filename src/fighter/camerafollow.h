/*
 * Moves its own object sideways toward a target plus offset, at three times the remaining gap.
 */
#pragma once
// Follows one object horizontally.
#include "engine/core/Component.h"

class GameObject;

class camerafollow : public ComponentOf<camerafollow> {
 public:
  GameObject* Joueur = nullptr;
  float xpos = 0, ypos = 0;
  float delay = 0;

  void update() override;
  void onCloned(const CloneMap& map) override;
};
