#pragma once
// The first time a weapon with a special move is held in a fight, a word by the special
// button names the move ("THROW", "DASH") for a few seconds; a stored key per weapon keeps
// it from coming back. Only a label: it takes no presses and changes nothing in the fight.
#include "engine/core/Component.h"

class GameObject;
class Text;

class SpecialMoveLabel : public ComponentOf<SpecialMoveLabel> {
 public:
  Text* label = nullptr;
  GameObject* specialButton = nullptr;  // named only while the button is shown
  float seconds = 3;                    // real seconds on screen

  // The weapon in this slot has just given the button its move.
  void offered(int slot);
  bool showing() const { return left_ > 0; }

  void start() override;
  void update() override;
  void onCloned(const CloneMap& map) override;

 private:
  void show(bool shown);
  float left_ = 0;
};
