#pragma once
// An out-of-arena zone: a fighter's body touching it ends the match (the second
// fighter's fall is a win, the first fighter's a loss). The first contact ends it for
// every zone of the scene; the fades are switched off 160 steps later.
#include "engine/core/Component.h"

class GameObject;
class Rigidbody;
class Collider;

class endgame : public ComponentOf<endgame> {
 public:
  Rigidbody* rbjoueur1 = nullptr;
  Rigidbody* rbjoueur2 = nullptr;
  bool STOP = false;
  int timeToReset = 1;
  bool doubleObject = false;  // not used

  void awake() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider* other) override;
  void onCloned(const CloneMap& map) override;

  // Every zone of the world stops ending matches: the match has ended another way.
  static void DisableAllZones(World& world);

  // A fall that no zone could see (a fighter left without colliders): ends the match as
  // this zone's touch would, unless it has ended already.
  void fell(bool secondFell);

 private:
  void touched(GameObject* other);
};
