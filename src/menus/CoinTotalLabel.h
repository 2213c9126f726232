#pragma once
// Shows the stored coin total in its object's label, kept up to date while coins are
// counted in (a few times a second, not every frame: each read is a query of the store).
#include "engine/core/Component.h"

class CoinTotalLabel : public ComponentOf<CoinTotalLabel> {
 public:
  CoinTotalLabel();
  void start() override;
  void refresh();
};
