#pragma once
// The game's one door to adverts. The advert layer is not built yet: until it plugs in
// here, no advert is ever shown and a rewarded request is never completed.
#include <functional>
#include <string>

#include "engine/core/Log.h"

// Where a banner sits on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct Vesk_AdsSetting {
  bool AutoplayInterstitial = false;
};

class Vesk_AdsManager {
 public:
  using RewardCallback = std::function<void(bool)>;
  // Where the real advert layer hooks in its rewarded advert.
  using RewardedHandler = std::function<void(const std::string& placement, RewardCallback callback)>;

  static inline Vesk_AdsSetting Setting;
  static inline RewardedHandler rewardedHandler;

  static void HideMREC() {}
  static void ShowBanner() {}
  static void RepositionBanner(AdPosition position) { (void)position; }
  static void ShowInterstitial(const std::string& placement) { (void)placement; }
  // Where the real advert layer hooks in its interstitial request (it checks the gap itself).
  using InterstitialHandler = std::function<void(const std::string& placement)>;
  static inline InterstitialHandler interstitialHandler;
  static void PlayInterstitialAd(const std::string& placement) {
    if (interstitialHandler) interstitialHandler(placement);
  }
  // The callback gets true when the reward was earned; without an advert layer it is never called.
  static void ShowRewardedAd(RewardCallback callback, const std::string& placement) {
    if (rewardedHandler) {
      rewardedHandler(placement, std::move(callback));
      return;
    }
    Log::info("Sorry, No Ad is available right now");
  }
};
