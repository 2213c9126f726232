#include "ads/Vesk_VariableExtension.h"

#include "engine/platform/AppServices.h"
#include "menus/ProgressKeys.h"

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

bool Vesk_VariableExtension::ShowAppOpenAfterwards() {
  if (ProgressKeys::ShowAppOpenAfterwards.exists()) return true;
  ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);
  return false;
}

bool Vesk_VariableExtension::AdsRemoved() { return ProgressKeys::AdsRemoved.get() == 1; }

std::string Vesk_VariableExtension::GetAdmobTestID(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
    case AdFormat::MREC: return "ca-app-pub-3940256099942544/6300978111";
    case AdFormat::Interstitial: return "ca-app-pub-3940256099942544/1033173712";
    case AdFormat::Rewarded: return "ca-app-pub-3940256099942544/5224354917";
    case AdFormat::AppOpen: return "ca-app-pub-3940256099942544/3419835294";
    case AdFormat::NativeAd: return "ca-app-pub-3940256099942544/2247696110";
  }
  return "";
}
