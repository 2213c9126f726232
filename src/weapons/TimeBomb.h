#pragma once
// A bomb with a countdown written on it: 15 when thrown, one less every second; in the
// second the count shows 0 its explosion comes on and the bomb stops where it is.
#include "engine/core/Component.h"

class GameObject;
class Rigidbody;

class TimeBomb : public ComponentOf<TimeBomb> {
 public:
  GameObject* Explosion = nullptr;  // switched on when the count reaches 0
  GameObject* TimeBombe = nullptr;  // carries the count's text
  int timeToActivate = 0;           // seconds left
  Rigidbody* rb = nullptr;

  TimeBomb();

  void start() override;
  void onEnable() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  void Bommbedelay();

 private:
  void restartCount();
  void showCount();

  bool wentOff_ = false;
};
