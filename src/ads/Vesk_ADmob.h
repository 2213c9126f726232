#pragma once
// The only code that talks to the mobile ads SDK. It turns the manager's requests into SDK
// calls for banner, MREC, interstitial, rewarded and app-open adverts, walks each format's
// unit-id list when a load fails (the floor waterfall), reports every step to analytics
// and hands paid impressions on as revenue.
//
// Every SDK report arrives on an SDK thread; its handler only captures the arguments and
// posts an action to the SDK's main-thread dispatcher, which this component drains at each
// frame update. All state changes, requests and manager calls happen there.
#include <memory>
#include <type_traits>
#include <string>

#include "ads/ImpressionData.h"
#include "engine/core/Component.h"
#include "engine/platform/MobileAdsSdk.h"

class Vesk_AdsManager;

class Vesk_ADmob : public ComponentOf<Vesk_ADmob> {
 public:
  AdHandle bannerView = 0;
  AdHandle mrecView = 0;
  AdHandle interstitialAd = 0;
  AdHandle rewardedAd = 0;
  AdHandle appOpenAd = 0;
  int bannerIndex = 0, mrecIndex = 0, interIndex = 0, rewardIndex = 0, appOpenIndex = 0;
  bool _mIsShowingAppOpenAd = false;
  bool _mrecStatus = false;
  bool bannerStatus = false;
  bool _loadingAppOpen = false;
  ImpressionData bannerImp, mrecImp, interImp, rewardedImp, appOpenImp;
  bool isInitialized = false;

  // Seconds from a banner request to its show attempt.
  static constexpr float kBannerShowDelay = 5.0f;

  Vesk_ADmob();
  // Copies do not share the SDK's adverts or reports.
  Vesk_ADmob(const Vesk_ADmob& other);

  void Initialize();
  void RequestBanner();
  void RequestMREC();
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestAppOpenAd();
  void ShowBanner();
  void ShowMREC();
  void ShowInterstitial(const std::string& placement);
  void ShowRewardedAd(const std::string& placement);
  void ShowAppOpen();
  void HideBanner();
  void HideMREC();
  void DestroyBanner();
  void DestroyMREC();
  void DestroyAppOpen();
  void LoadNextAppOpen();
  void ChangeBannerPos();
  void ChangeMRectBannerPos();
  bool HasInterstitial(bool doRequest);
  bool HasRewarded(bool doRequest);
  void CheckOnBannerLoadActions();

  // The rewarded advert is loaded (a query, no request).
  bool RewardedLoaded();
  // Runs an action on the main loop at the next frame update.
  void Dispatch(std::function<void()> action);

  void update() override;
  void onDestroy() override;

 private:
  // The unit id for a request of this format: the sample id with test ads, else the
  // list's entry at the floor index; empty for none.
  std::string ChooseId(AdFormat format, int index) const;
  // Wraps a report so that it runs on the main loop, and only while this adapter lives.
  template <class... Args> std::function<void(Args...)> OnMainLoop(std::type_identity_t<std::function<void(Args...)>> handler);
  std::function<void(const AdValue&)> PaidReport(ImpressionData Vesk_ADmob::*record);
  void OnAppOpenLoaded(AdHandle ad, const std::optional<AdError>& error);
  Vesk_AdsManager* manager() const;
  void OnBannerFailed();
  void OnMrecFailed();
  void OnInterstitialFailed();
  void OnInterstitialClosed(AdHandle ad);
  void OnRewardedFailed();
  void OnRewardedClosed(AdHandle ad);
  void OnRewardEarned(AdHandle ad);

  AdHandle shownInterstitial_ = 0, shownRewarded_ = 0;  // reports of older adverts are stale
  bool shownRewardedClosed_ = false, shownRewardedRewarded_ = false;  // its reports heard already

  std::shared_ptr<MobileAdsSdk> sdk_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
