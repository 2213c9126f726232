#pragma once
// A foot: a ground contact starts a hop and refills the fighter's upward steering time.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Rigidbody;
class PlayerDirection;

class Pied : public ComponentOf<Pied> {
 public:
  Rigidbody* rg = nullptr;        // the body a hop lifts
  Rigidbody* rgPied = nullptr;    // own body (taken at start)
  Vector2 jump;                   // hop velocity; y is set on contact
  bool haut = false;              // a hop is in progress
  float puissanceJump = 0;        // extra hop speed on the ground
  bool IsPlayer = false;
  PlayerDirection* DirectionJoueur = nullptr;
  int TimeControll = 0;           // steps since the last hop began

  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;
};
