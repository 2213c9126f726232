#pragma once
// Hit sensor of a pooled computer fighter: the first weapon hit (or a touch of the
// player's body) knocks it out, and a little later the fighter is switched off.
#include "engine/core/Component.h"

class GameObject;
class Rigidbody;
class PlayerDirection;
class barre;

class Ai_HP : public ComponentOf<Ai_HP> {
 public:
  PlayerDirection* MouvementAi = nullptr;
  bool HasTouch = false;         // already knocked out
  Rigidbody* rb = nullptr;       // own body (taken at start)
  float angleRot = 0;            // sprite angle offset, degrees
  int time = 0;                  // knock-out countdown, in ticks of fixeJoueur
  GameObject* yeuxNormal = nullptr;
  GameObject* yeuxMort = nullptr;
  barre* JoueurVIe = nullptr;    // the player's health bar

  Ai_HP();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

  // Repeating call every 0.4 s.
  void fixeJoueur();

 private:
  void knockOut();
};
