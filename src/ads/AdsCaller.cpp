/*
 * Turns the screen's flags into calls on Vesk_AdsManager when the component is enabled, and undoes
 * the banner ones when it is disabled.
 */
#include "ads/AdsCaller.h"

#include "ads/Vesk_AdsManager.h"
#include "engine/core/Log.h"

void AdsCaller::onEnable() {
  if (ShowRectBanner) {
    Log::info("_______Show Big Banner");
    Vesk_AdsManager::ShowMREC();
    Vesk_AdsManager::RepositionMRectBanner(AdPosition::BottomLeft);
  }
  if (ShowIntersitial) Vesk_AdsManager::PlayInterstitialAd(intPlacement);
  if (changeSmallBannerPos) {
    Vesk_AdsManager::ShowBanner();
    Vesk_AdsManager::RepositionBanner(AdPosition::Top);
  }
  if (hideSmallBanner) Vesk_AdsManager::KeepBannerAway(true);
}

void AdsCaller::onDisable() {
  if (ShowRectBanner) Vesk_AdsManager::HideMREC();
  // The small banner shown on enable is moved back to the bottom here, not hidden.
  if (changeSmallBannerPos) Vesk_AdsManager::RepositionBanner(AdPosition::Bottom);
  if (hideSmallBanner) Vesk_AdsManager::KeepBannerAway(false);
}
