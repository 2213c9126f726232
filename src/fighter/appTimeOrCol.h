#pragma once
// Replaces itself with another object after 30 steps or on the first contact.
#include "engine/core/Component.h"

class GameObject;

class appTimeOrCol : public ComponentOf<appTimeOrCol> {
 public:
  GameObject* ObjectApparaitre = nullptr;
  int time = 0;  // steps

  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 private:
  void swap();
};
