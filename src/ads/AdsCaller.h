#pragma once
// On a screen (panel): shows the adverts it is set for while the screen is open.
#include <string>

#include "engine/core/Component.h"

class AdsCaller : public ComponentOf<AdsCaller> {
 public:
  bool ShowRectBanner = false;
  bool ShowIntersitial = false;
  bool changeSmallBannerPos = false;
  // A screen whose bottom row the banner would cover (the selection screen's PLAY and map
  // chooser; the top row holds the balance) keeps the banner away while it is open.
  bool hideSmallBanner = false;
  std::string intPlacement;

  void onEnable() override;
  void onDisable() override;
};
