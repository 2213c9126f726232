#pragma once
// One coin of the fly-in after a reward: shown by the menu, it waits a random moment,
// hops along one arc to its end point beside the balance, then hides itself again,
// back at its start, ready for the next reward.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class ReceivedCoins : public ComponentOf<ReceivedCoins> {
 public:
  static constexpr float kMaxStartDelay = 0.1f;
  static constexpr float kJumpHeight = 4;
  static constexpr float kJumpSeconds = 0.7f;

  Vector2 finalPos;  // local position of the end of the hop

  ReceivedCoins();
  void onEnable() override;
  void Jump();
  bool isFlying() const { return flying_; }

 private:
  void landed();

  Vector3 _startingPos;
  bool flying_ = false;
};
