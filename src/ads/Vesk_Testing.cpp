/*
 * Binds each advert operation under a fixed name and hands the call on to Vesk_AdsManager.
 */
#include "ads/Vesk_Testing.h"

#include "ads/Vesk_AdsManager.h"
#include "ads/Vesk_Log.h"

Vesk_Testing::Vesk_Testing() {
  // The strings are independent of the method names: renaming a method leaves its bound name as it
  // was, and whatever looks it up by that name goes on matching.
  bindMethod("ShowBanner", &Vesk_Testing::ShowBanner);
  bindMethod("HideBanner", &Vesk_Testing::HideBanner);
  bindMethod("DestroyBanner", &Vesk_Testing::DestroyBanner);
  bindMethod("ShowMREC", &Vesk_Testing::ShowMREC);
  bindMethod("HideMREC", &Vesk_Testing::HideMREC);
  bindMethod("DestroyMREC", &Vesk_Testing::DestroyMREC);
  bindMethod("ShowInterstitial", &Vesk_Testing::ShowInterstitial);
  bindMethod("ShowRewarded", &Vesk_Testing::ShowRewarded);
  bindMethod("ShowAppOpen", &Vesk_Testing::ShowAppOpen);
}

void Vesk_Testing::ShowBanner() { Vesk_AdsManager::ShowBanner(); }
void Vesk_Testing::HideBanner() { Vesk_AdsManager::HideBanner(); }
void Vesk_Testing::DestroyBanner() { Vesk_AdsManager::DestroyBanner(); }
void Vesk_Testing::ShowMREC() { Vesk_AdsManager::ShowMREC(); }
void Vesk_Testing::HideMREC() { Vesk_AdsManager::HideMREC(); }
void Vesk_Testing::DestroyMREC() { Vesk_AdsManager::DestroyMREC(); }
void Vesk_Testing::ShowInterstitial() { Vesk_AdsManager::PlayInterstitialAd("Simple_S"); }

void Vesk_Testing::ShowRewarded() {
  Vesk_AdsManager::ShowRewardedAd(
      [](bool completed) {
        // The result is visible only while showDebugOnToast is on.
        Vesk_Log::ShowAndroidToast(completed ? "Rewarded Ad Completed" : "Rewarded Ad NOT Completed");
      },
      "");
}

void Vesk_Testing::ShowAppOpen() {
  // This operation needs the manager object, unlike the static calls above, so without an Instance
  // the press does nothing.
  if (Vesk_AdsManager::Instance) Vesk_AdsManager::Instance->ShowAppOpen();
}
