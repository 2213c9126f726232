#pragma once
// The game's one door to adverts. A component of the first scene that lives for the whole
// run: once the device is online it starts both analytics services and then the ad
// network, and it decides when an advert may show (the gap between interstitials, the
// idle interstitial, the auto-play countdown, app-open adverts on return to the
// foreground, rewarded adverts with their completion callback, the "ads removed" switch).
//
// Game code calls the static operations; with no manager in the run (a scene started on
// its own) they do nothing and a rewarded callback is never called.
//
// The rewarded callback is called at most once per shown advert, on the main loop, and
// never once the scene that asked for it has been unloaded, unless the caller says it
// holds nothing of that scene (a reward paid into the store).
//
// A closing advert leaves the time scale alone: the program holds the game's clock while
// an advert covers it, and a pause or a result that stopped the game meanwhile stays.
#include <functional>
#include <string>

#include "ads/Vesk_AdsSetting.h"
#include "engine/core/Component.h"
#include "engine/platform/MobileAdsSdk.h"

class Vesk_ADmob;
class GameObject;
class Text;

class Vesk_AdsManager : public ComponentOf<Vesk_AdsManager> {
 public:
  using RewardCallback = std::function<void(bool)>;
  using OnAdnetworkInit = std::function<void()>;

  // The settings, shared by the whole run (read from ads_settings.json at start-up).
  static inline Vesk_AdsSetting Setting;
  // False when no settings file was found: the layer then runs on the values above.
  static inline bool SettingFound = true;

  Vesk_ADmob* admob = nullptr;
  float adGapTimer = 0;
  bool adsGapOver = false;
  bool idleAdTimerStatus = false;
  float IdleAdTimer = 0;
  float AutoAdtimer = 0;
  bool AutoAdStatus = false;
  double _rewardedAdStartTime = 0;
  bool _mostFrequentRewardWatched = false;
  bool _canShowNextAppOpen = false;
  bool showAppOpenOnLoad = false;
  bool showingAppOpen = false;
  RewardCallback RewardCompleted;
  GameObject* Canvas = nullptr;  // the countdown overlay
  Text* AdsTimer = nullptr;

  static inline Vesk_AdsManager* Instance = nullptr;
  static inline bool CanCheckAdButtonAdAvailability = false;
  static inline bool AdsRemoved = false;
  static inline int BannerKeptAway = 0;
  static inline OnAdnetworkInit OnAdmobInitSuccess;

  // A close report without a reward waits this long (real seconds) for a reward report
  // that the network may send just after it.
  static constexpr double kRewardReportGrace = 1.0;
  // Kept open this long (real seconds), a rewarded advert pays even without a reward report.
  static constexpr double kRewardedWatchedSeconds = 20.0;
  // The first run after install shows no interstitial or app-open advert this long (real
  // seconds from the layer's start), and no run does before the player's first finished fight.
  static constexpr double kFirstRunQuietSeconds = 120.0;

  Vesk_AdsManager();

  static void ShowBanner();
  static void HideBanner();
  // While a screen keeps the banner away, every show (a late load's among them) waits;
  // the last screen to let it go shows it again.
  static void KeepBannerAway(bool away);
  static void DestroyBanner();
  static void RepositionBanner(AdPosition position);
  static void ShowMREC();
  static void HideMREC();
  static void DestroyMREC();
  static void RepositionMRectBanner(AdPosition position);
  static void ShowRewardedAd(RewardCallback callback, const std::string& placement, bool outlivesScene = false);
  static void PlayInterstitialAd(const std::string& placement);
  static bool RewardedAdAvailable();

  void ShowRewarded(RewardCallback callback, const std::string& placement, bool outlivesScene = false);
  void OnRewardedAdDismissed(bool isCompleted);
  void PauseAdButtonCheck(float seconds);
  void EnableAdButtonAdAvailabilityCheck();
  void ResetAdTimer();
  void HideAllBanners();
  void ShowAppOpen();
  void OnAppStateChanged(AppState state);
  void CheckFirstTimeAppOpen();
  void AppOpenDismissed();
  void BlockNextAppOpen() { _canShowNextAppOpen = false; }
  void InterstitialDismissed();
  void AutoplayInterstitial();
  void ShowIdelAd();
  void CheckShowBannerOnLoad() { ShowBanner(); }
  void Initialize_AdNetworks();
  void CreateNetworkInstances();
  Routine AdsInitializationRoutine();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void UpdateAutoplayCountdown(float dt);
  void UpdateIdleAd(float dt);
  void SettleReward(bool earned);
  // Still in the quiet start: no interstitial and no app-open advert.
  bool QuietStart() const;

  bool duplicate_ = false;   // a second manager, destroying itself
  long rewardScene_ = -1;    // the scene load that asked for the pending reward
  bool rewardOutlivesScene_ = false;
  bool closeWithoutReward_ = false;
  double closeReportedAt_ = 0;
  bool firstRunAfterInstall_ = false;
  double startedAt_ = 0;  // real time of the layer's start
};
