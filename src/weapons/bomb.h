#pragma once
// The bomb thrower, a cooldown weapon: letting go of the stick throws the first free bomb
// of its pool along the aim, spinning, and starts a 70-step cooldown (the thrower turns
// white until it is ready, black again after). A pool with every bomb out throws nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Rigidbody;
class SpriteRenderer;
class SoundSource;
class JoyStick;
class PlayerDirection;
class GameManager;

class bomb : public ComponentOf<bomb> {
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
  SoundSource* source = nullptr;
  ClipPtr PowerAbility;
  GameObject* Manager = nullptr;
  GameManager* gManag = nullptr;
  GameManager* SkinChoose = nullptr;

  std::vector<GameObject*> SuperBullet;  // the pool
  float Speed = 0;   // throw impulse; the spin is twice it
  int CoolDownShoot = 0;
  Rigidbody* rb = nullptr;
  float speed = 0;   // nudge of the thrower along the aim
  SpriteRenderer* gunsprite = nullptr;
  float maniment = 0;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The first bomb of the pool that is not out, or null.
  GameObject* freeBomb() const;
};
