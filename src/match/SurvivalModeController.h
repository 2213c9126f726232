#pragma once
// What the match manager asks of the survival arena's controller. The survival
// controller derives from this and overrides the calls.

class SurvivalModeController {
 public:
  virtual ~SurvivalModeController() = default;
  virtual void PlayerRevive() {}
};
