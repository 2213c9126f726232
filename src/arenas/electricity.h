#pragma once
// An electric zone: whatever enters it loses every collider (it falls through the arena)
// and its bodies stop turning. Objects marked teleportable travel alone: they keep their
// colliders and only their rotation freezes.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class SoundSource;
struct AudioClip;

class electricity : public ComponentOf<electricity> {
 public:
  GameObject* ParentStick = nullptr;
  SoundSource* source = nullptr;
  std::string PowerAbility1 = "magic";  // clip name in the built-in bank

  void onTriggerEnter(Collider* other) override;
  void onCloned(const CloneMap& map) override;
};
