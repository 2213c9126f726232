#pragma once
// The long sword, a charge-bar weapon: swung by the fighter's limbs, its power hit a
// thrust along the aim once the bar is full and the stick let go.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Rigidbody;
class LineRenderer;
class SoundSource;
class JoyStick;
class PlayerDirection;
class Jambe;
class GameManager;

class Sword : public ComponentOf<Sword> {
 public:
  bool PlayerOneOrTwo = false;  // true: the second fighter's weapon
  JoyStick* joyStick = nullptr;
  Vector2 direction;
  int timeFirsAtt = 0;
  bool PowerhitReady = false;
  bool directionChosen = false;
  bool JoystickOnZero = false;  // a finger is on the stick
  PlayerDirection* DirPlayer = nullptr;
  SoundSource* source = nullptr;
  ClipPtr PowerAbility;
  GameManager* gManag = nullptr;
  GameManager* SkinChoose = nullptr;
  GameObject* Manager = nullptr;

  // The charge: 0 empty, -3.4 full.
  float Propulsion = 0;
  LineRenderer* SwordCharge = nullptr;
  Color Base;
  GameObject* Gaz = nullptr;
  int RecupHit = 0;
  bool zeroAtteintGaz = false;
  Vector2 Powerhit;  // twice the last raw stick vector
  Rigidbody* rbSword = nullptr;
  float speed2 = 0;
  GameObject* Jambe1 = nullptr;
  GameObject* Jambe2 = nullptr;
  Jambe* Jambecode1 = nullptr;
  Jambe* Jambecode2 = nullptr;

  Sword();

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  void recupstate();

};
