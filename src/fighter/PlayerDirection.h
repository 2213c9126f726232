#pragma once
// Drags one body part of a fighter in the steering direction every physics step.
// The direction comes from the fighter's stick or, for a computer fighter, from a
// pilot that chases its target, wanders and pauses.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameManager;
class GameObject;
class Rigidbody;
class JoyStick;

class PlayerDirection : public ComponentOf<PlayerDirection> {
 public:
  GameManager* SkinChoose = nullptr;  // taken from the registry at start
  Vector2 direction;                  // unit length or zero (y may be cut)
  GameObject* PlayerBon = nullptr;    // the pilot's chase target
  float speed = 0;                    // world units per second
  Rigidbody* rb = nullptr;            // the dragged body part
  JoyStick* Joystick = nullptr;
  bool PlayerOneOrTwo = false;        // piloted by the computer in the one-player mode
  bool AI = false;
  float Devx = 0, Devy = 0;           // the pilot's deviation, -0.7..0.7 each
  int PowerWeapon = 0;                // pause, in steps
  int Charge = 0;                     // hold, in steps: the pilot keeps its direction while >= 0
  float stunBras = 0;                 // steering is off while above 1
  float DirectionHaut = 0;            // 1 while upward steering is allowed
  int ColTime = 0;                    // steps of upward steering left
  bool AiMaster = false;              // computer pilot whatever the mode
  bool notInGamePlay = false;         // a figure outside a fight: inert

  PlayerDirection();

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The pilot's roll, a repeating call every 0.5 s.
  void lul();
};
