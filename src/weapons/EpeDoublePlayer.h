#pragma once
// The double sword, a charge-bar weapon moved directly by its stick, that gives what it
// strikes an extra push and freezes after a clash with another weapon.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Rigidbody;
class LineRenderer;
class JoyStick;
class PlayerDirection;

class EpeDoublePlayer : public ComponentOf<EpeDoublePlayer> {
 public:
  bool active = true;  // master switch: false and the sword does nothing at all
  ::JoyStick* JoyStick = nullptr;
  // The second fighter's steering: when the computer pilots that fighter, the sword
  // follows the pilot as every other weapon does, instead of a stick nobody touches.
  PlayerDirection* DirPlayer = nullptr;
  Vector2 direction;
  Vector2 Powerhit;  // twice the last raw stick vector
  bool PowerhitReady = false;
  bool directionChosen = false;
  int timeFirsAtt = 0;
  float Propulsion = 0;  // the charge: 0 empty, -3.4 full
  int RecupHit = 0;
  LineRenderer* SwordCharge = nullptr;
  Color Base;
  GameObject* Gaz = nullptr;
  bool zeroAtteintGaz = false;
  bool PlayerOneOrTwo = false;  // true: the second fighter's sword
  bool Player = false;          // true: the first fighter's sword ignores its stick
  Rigidbody* rb = nullptr;
  float speed = 0;
  float speed2 = 0;  // thrust speed
  int choctime = 0;  // steps the sword stays still after a clash
  float chocpower = 0;
  GameObject* collision = nullptr;  // hit sparks
  Rigidbody* rbautre = nullptr;     // the body last hit

  EpeDoublePlayer();

  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

  void recupstate();

 private:
  void spark(Vector2 at);
};
