#include "menus/MainMenuController.h"

#include "menus/ProgressKeys.h"

int MainMenuController::UserCoins() { return ProgressKeys::AddCoins.get(); }

void MainMenuController::SetUserCoins(int value) { ProgressKeys::AddCoins.set(value); }

int MainMenuController::AddUserCoins(int amount) { return ProgressKeys::AddCoins.add(amount); }

// Only 0 is the effect-button layout; any other stored value is joystick only.
bool MainMenuController::EffectValue() { return ProgressKeys::UseBtn.get() == ProgressKeys::UseBtnWithEffect; }

void MainMenuController::SetEffectValue(bool value) {
  ProgressKeys::UseBtn.set(value ? ProgressKeys::UseBtnWithEffect : ProgressKeys::UseBtnJoystickOnly);
}

bool MainMenuController::UserHasReviewed() { return ProgressKeys::UserHasReviewed.get() == 1; }

void MainMenuController::SetUserHasReviewed(bool value) { ProgressKeys::UserHasReviewed.set(value ? 1 : 0); }
