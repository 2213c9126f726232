/*
 * Polls the stored balance ten times a second through a repeating call that finds refresh by the
 * name bound in the constructor.
 */
#include "menus/CoinTotalLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuController.h"

CoinTotalLabel::CoinTotalLabel() { bindMethod("refresh", &CoinTotalLabel::refresh); }

void CoinTotalLabel::start() {
  refresh();
  invokeRepeating("refresh", 0.1f, 0.1f);
}

void CoinTotalLabel::refresh() {
  if (auto* t = getComponent<Text>()) t->text = std::to_string(MainMenuController::UserCoins());
}
