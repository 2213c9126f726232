#pragma once
// The katana, a cooldown weapon: its power hit sets the blade on fire and makes it
// swing ten times harder for a while.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class SoundSource;
class JoyStick;
class PlayerDirection;
class GameManager;

class katana : public ComponentOf<katana> {
 public:
  bool PlayerOneOrTwo = false;  // true: the second fighter's weapon
  JoyStick* joyStick = nullptr;
  Vector2 direction;
  Vector2 Power;  // the last non-zero aim
  int timeFirsAtt = 0;
  int Cooldown = 0;
  bool PowerhitReady = false;
  bool directionChosen = false;
  bool JoystickOnZero = false;  // a finger is on the stick
  PlayerDirection* DirPlayer = nullptr;
  float maniment = 0;
  SoundSource* source = nullptr;
  ClipPtr PowerAbility;
  SpriteRef WeaponIcon;
  GameManager* gManag = nullptr;
  GameManager* SkinChoose = nullptr;
  Rigidbody* rb = nullptr;
  GameObject* fire = nullptr;
  int FireCooldown = 0;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now, whatever the cooldown.
  void PlayEffect();
};
