#pragma once
// A scripted player for headless runs: it works the on-screen sticks with the same
// pointer events a finger makes. It pushes towards the opponent and lets go now and
// then, which is what fires a charged power hit.
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class JoyStick;
class Transform;

class ScriptedPlayer : public ComponentOf<ScriptedPlayer> {
 public:
  enum class Style { Fight, Idle };

  struct Hand {
    JoyStick* stick = nullptr;
    Transform* self = nullptr;      // the fighter this stick steers
    Transform* opponent = nullptr;  // what it pushes towards
    // When set, asked every frame for what to push towards (survival: the nearest foe).
    std::function<Transform*()> pickOpponent;
    int pointerId = 1;
    // Script state.
    bool pressed = false;
    float timer = 0;
    Vector2 pressPoint;
  };

  Style style = Style::Fight;
  std::vector<Hand> hands;
  unsigned long long seed = 1;

  void start() override;
  void update() override;

 private:
  float uniform(float lo, float hi);
  std::mt19937_64 rng_;
};
