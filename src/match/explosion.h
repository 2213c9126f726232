#pragma once
// The growing end ring: the first fighter's body it reaches names the result colour
// and freezes both heads.
#include "engine/core/Component.h"

class GameObject;
class CircleCollider;
class Rigidbody;

class explosion : public ComponentOf<explosion> {
 public:
  CircleCollider* collision = nullptr;  // own, taken at start
  GameObject* EndMessage = nullptr;
  Rigidbody* rbjoueur1 = nullptr;
  Rigidbody* rbjoueur2 = nullptr;
  bool STOP = false;
  int timeToReset = 1;
  float taille = 1;

  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
