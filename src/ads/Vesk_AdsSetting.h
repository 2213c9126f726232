#pragma once
// The advert layer's settings: unit-id lists per format, switches and timings. Shipped with
// the game as a JSON file (ads_settings.json next to the program); the manager and the
// adapter read it, and banner moves write the anchors back in memory.
#include <nlohmann/json_fwd.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/MobileAdsSdk.h"
#include "engine/render/Sprite.h"

enum class BannerWidth { Full = 0, Half = 1 };

struct Vesk_AdsSetting {
  std::string appID;  // kept with the settings; the layer does not read it
  std::vector<std::string> bannerIds;
  std::vector<std::string> interstitialIds;
  std::vector<std::string> rewardedIds;
  std::vector<std::string> appOpenIds;
  std::vector<std::string> mrecIds;
  bool TestAds = true;  // request the network's sample units instead of the lists
  // The network's published sample unit per format, by format name ("Banner", "MREC",
  // "Interstitial", "Rewarded", "AppOpen", "NativeAd"): kept with the settings, not in code.
  std::map<std::string, std::string> testIds;
  bool PlayIdleInterstital = false;
  bool AutoplayInterstitial = false;
  bool ShowAppOpenOnStart = false;
  bool Logs = false;
  bool showDebugOnToast = false;
  bool SendFireBasePaidEvent = false;
  bool SendFireBaseEvent = false;
  bool SendGAAdsEvent = false;
  bool SendGAEvent = false;
  bool DisableRewardedBtnifAdIsNotAvailable = false;
  int IdleAdTime = 0;   // seconds without a touch before the idle interstitial
  int InterAdGap = 0;   // seconds between interstitials
  int AutoAdTimer = 0;  // seconds of the auto-play countdown
  BannerWidth StartingBannerWidth = BannerWidth::Full;
  AdPosition BannerPos = AdPosition::Bottom;
  AdPosition MrecPos = AdPosition::TopLeft;
  SpriteRef adLoadingIcon;  // shown on rewarded buttons while no advert is ready

  // Reads the settings; keys left out keep the values above. Nothing on a bad file
  // (why says what is wrong).
  static std::optional<Vesk_AdsSetting> FromJson(const nlohmann::json& json, std::string& why);
  static std::optional<Vesk_AdsSetting> LoadFile(const std::string& path, std::string& why);
  static constexpr const char* kFileName = "ads_settings.json";
};
