/*
 * Answers small questions for the advert layer from the network state, two stored progress keys
 * and the settings.
 */
#include "ads/Vesk_VariableExtension.h"

#include "ads/Vesk_AdsManager.h"
#include "engine/platform/AppServices.h"
#include "keys/ProgressKeys.h"

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::MREC: return "MREC";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::NativeAd: return "NativeAd";
  }
  return "Unknown";
}

bool Vesk_VariableExtension::InternetAvailable() { return AppServices::instance().isNetworkReachable(); }

// Asking changes the answer: the call that finds no key stores it, so a second call in the same
// launch already returns true.
bool Vesk_VariableExtension::ShowAppOpenAfterwards() {
  if (ProgressKeys::ShowAppOpenAfterwards.exists()) return true;
  ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);
  return false;
}

bool Vesk_VariableExtension::AdsRemoved() { return ProgressKeys::AdsRemoved.get() == 1; }

std::string Vesk_VariableExtension::GetAdmobTestID(AdFormat format) {
  // The test units are keyed by the text of AdFormatName, so changing a name there loses its
  // entry.
  const auto& ids = Vesk_AdsManager::Setting.testIds;
  auto it = ids.find(AdFormatName(format));
  return it == ids.end() ? std::string() : it->second;
}
