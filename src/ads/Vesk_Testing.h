#pragma once
// The advert test panel: one button per operation, so every format can be tried by hand.
#include "engine/core/Component.h"

class Vesk_Testing : public ComponentOf<Vesk_Testing> {
 public:
  Vesk_Testing();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void ShowInterstitial();
  void ShowRewarded();
  void ShowAppOpen();
};
