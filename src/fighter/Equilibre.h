#pragma once
// Keeps a torso part upright, turning it back in proportion to its tilt, unless stunned.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Rigidbody;

class Equilibre : public ComponentOf<Equilibre> {
 public:
  Rigidbody* rb2D = nullptr;   // own body (taken at start)
  float revSpeed = 50;         // degrees per second, recomputed every step
  float stun = 0;              // balance is off while 1 or more; raised by hits
  Rigidbody* rg = nullptr;     // kept for the scene data
  Vector2 jump;
  GameObject* Epel = nullptr;
  Equilibre* equil = nullptr;  // own component (taken at start)
  float rot = 0;               // z of the body's rotation quaternion

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;
};
