#pragma once
// A limb of a swinging pair: it turns back and forth against its partner like a
// walking leg and sets the angle limits of its end joint by the steering.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class Rigidbody;
class PlayerDirection;
class HingeJoint;

class Jambe : public ComponentOf<Jambe> {
 public:
  struct Motor {
    float motorSpeed = 0;
    float maxMotorTorque = 0;
  };

  Motor jambe1;                      // kept for the scene data; the swing does not use it
  GameObject* jambe2 = nullptr;      // the partner limb
  Rigidbody* rb = nullptr;           // this limb's body
  Vector2 WeaponMoove;               // written by the weapon every step; x is used
  Jambe* autrejambe = nullptr;       // partner (set at start)
  float anglejambe = 0;              // own hinge angle at the start of the step
  float MaxSpeed = 0, POWER = 0;     // kept for the scene data
  float direction = 0;               // swing sense: -1 in state 1, +1 in state 2
  int state = 1;                     // 1 or 2
  int time = 0;                      // steps since the last reversal
  GameObject* DirectionBras = nullptr;
  PlayerDirection* BrasMove = nullptr;  // set at start
  float revSpeed = 0;                // degrees per second
  bool droitier = false;
  GameObject* pied = nullptr;        // end part whose hinge limits are set

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

 private:
  // Own hinge and the end part's, found at start: every step needs both.
  HingeJoint* hinge_ = nullptr;
  HingeJoint* endHinge_ = nullptr;
};
