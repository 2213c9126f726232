#pragma once
// A fighter's health bar: 1 is full. Its emptying ends the match.
#include <functional>

#include "engine/core/Component.h"

class SpriteRenderer;
class GameManager;

class barre : public ComponentOf<barre> {
 public:
  float Hp = 1;  // read freely; changed only through damage and setHp
  float HpMemo = 1;
  float HeightBarre = 1;
  bool STOP = false;
  float TimeRecord = 0;
  bool SurvivalModeOff = true;
  bool playerOne = false;  // true on the second fighter's bar
  int TimeDisappeair = 0;
  SpriteRenderer* TexteVert = nullptr;
  SpriteRenderer* TexteRouge = nullptr;
  GameManager* OptionPlay = nullptr;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  void RevivePlayer();

  // Every change of health goes through these two, so one place hears of them all.
  void damage(float amount) { setHp(Hp - amount); }
  void setHp(float value) { Hp = value; }

  // Switches off the colliders of every out-of-arena zone when a bar empties outside
  // survival; the fight-flow code plugs in here.
  static inline std::function<void(World&)> disableOutOfArenaZones;

 private:
  // Whether the match this bar's emptying ends goes to the first fighter: this bar's own
  // seat, or, when the other bar emptied in the same step, the one decided between them.
  // left: this bar's health before it was set to zero.
  bool secondLoses(float left);
  bool inactive_ = false;  // the survival-hidden second bar does nothing
};
