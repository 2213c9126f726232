/*
 * Turns the JSON settings file into a settings struct, or into nothing plus a message saying what
 * is wrong. LoadFile reads and parses the text, then FromJson fills a fresh struct key by key
 * through two helpers. A missing key keeps its default, while a wrong type or an out-of-range
 * choice rejects the whole file.
 */
#include "ads/Vesk_AdsSetting.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {
// Returns true for a missing key, leaving the field at its default, and false only when the value
// cannot be converted. The library converts between number types, so 2.7 for an int field is
// accepted as 2, whereas a string or null there fails.
template <class T>
bool take(const nlohmann::json& json, const char* key, T& field, std::string& why) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  try {
    field = it->get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    why = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
}

bool takePosition(const nlohmann::json& json, const char* key, AdPosition& field, std::string& why) {
  // Read as an int so the range can be tested before the cast to the enum. Starting from the
  // current field value lets a missing key pass the test and keep the default.
  int value = static_cast<int>(field);
  if (!take(json, key, value, why)) return false;
  if (value < 0 || value > static_cast<int>(AdPosition::Center)) {
    why = std::string("\"") + key + "\" is not a position (0-6)";
    return false;
  }
  field = static_cast<AdPosition>(value);
  return true;
}
}  // namespace

std::optional<Vesk_AdsSetting> Vesk_AdsSetting::FromJson(const nlohmann::json& json, std::string& why) {
  if (!json.is_object()) {
    why = "the settings are not a JSON object";
    return std::nullopt;
  }
  Vesk_AdsSetting s;
  int width = static_cast<int>(s.StartingBannerWidth);
  // The chain stops at the first failure, so why names the first bad key in this order. Fields
  // already filled are lost with the local struct, and the caller never receives half-read
  // settings.
  bool ok = take(json, "appID", s.appID, why) && take(json, "bannerIds", s.bannerIds, why) &&
            take(json, "interstitialIds", s.interstitialIds, why) && take(json, "rewardedIds", s.rewardedIds, why) &&
            take(json, "appOpenIds", s.appOpenIds, why) && take(json, "mrecIds", s.mrecIds, why) &&
            take(json, "TestAds", s.TestAds, why) && take(json, "testIds", s.testIds, why) && take(json, "PlayIdleInterstital", s.PlayIdleInterstital, why) &&
            take(json, "AutoplayInterstitial", s.AutoplayInterstitial, why) &&
            take(json, "ShowAppOpenOnStart", s.ShowAppOpenOnStart, why) && take(json, "Logs", s.Logs, why) &&
            take(json, "showDebugOnToast", s.showDebugOnToast, why) &&
            take(json, "SendFireBasePaidEvent", s.SendFireBasePaidEvent, why) &&
            take(json, "SendFireBaseEvent", s.SendFireBaseEvent, why) &&
            take(json, "SendGAAdsEvent", s.SendGAAdsEvent, why) && take(json, "SendGAEvent", s.SendGAEvent, why) &&
            take(json, "DisableRewardedBtnifAdIsNotAvailable", s.DisableRewardedBtnifAdIsNotAvailable, why) &&
            take(json, "IdleAdTime", s.IdleAdTime, why) && take(json, "InterAdGap", s.InterAdGap, why) &&
            take(json, "AutoAdTimer", s.AutoAdTimer, why) && take(json, "StartingBannerWidth", width, why) &&
            takePosition(json, "BannerPos", s.BannerPos, why) && takePosition(json, "MrecPos", s.MrecPos, why);
  if (!ok) return std::nullopt;
  if (width != 0 && width != 1) {
    why = "\"StartingBannerWidth\" is not 0 (Full) or 1 (Half)";
    return std::nullopt;
  }
  s.StartingBannerWidth = static_cast<BannerWidth>(width);
  return s;
}

std::optional<Vesk_AdsSetting> Vesk_AdsSetting::LoadFile(const std::string& path, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot read " + path;
    return std::nullopt;
  }
  // With exceptions switched off, malformed or empty text yields a discarded value, which the next
  // test turns into a message.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    why = path + " is not valid JSON";
    return std::nullopt;
  }
  auto s = FromJson(json, why);
  // Puts the path in front of the reason, giving for example: ads_settings.json: "InterAdGap" has
  // the wrong type.
  if (!s) why = path + ": " + why;
  return s;
}
