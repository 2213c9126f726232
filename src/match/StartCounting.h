#pragma once
// The "3, 2, 1" at the start of a fight, one digit per second of game time. It holds
// nobody: the settling freeze of the set-up does that.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameObject;

class StartCounting : public ComponentOf<StartCounting> {
 public:
  GameObject* three = nullptr;
  GameObject* two = nullptr;
  GameObject* one = nullptr;

  void onEnable() override;
  void onCloned(const CloneMap& map) override;

 private:
  Routine CountDown();
};
