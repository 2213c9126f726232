/*
 * Turns the game's advert requests into adapter calls, after checking them against shared flags
 * and timers. awake creates the adapter and sets the starting state, start launches the routine
 * that initialises the services, and update then runs the interstitial gap, the countdown, the
 * idle timer and the wait for a late reward. Reports of closed adverts come back through
 * InterstitialDismissed, OnRewardedAdDismissed and AppOpenDismissed. Rewarded outcomes that are
 * decided go through SettleReward, which also restarts the interstitial gap. _canShowNextAppOpen
 * links the formats: an interstitial or rewarded request clears it, so that the next app-open
 * attempt is skipped.
 */
#include "ads/Vesk_AdsManager.h"
#include "keys/ProgressKeys.h"

#include <algorithm>

#include <cmath>

#include "ads/Vesk_ADmob.h"
#include "ads/Vesk_EventHandler.h"
#include "ads/Vesk_Log.h"
#include "ads/Vesk_VariableExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kNetworkRetrySeconds = 2.0f;
constexpr float kAdButtonPauseSeconds = 3.0f;

// Null before a manager has woken or after it is destroyed, so callers must test the result.
Vesk_ADmob* adapter() { return Vesk_AdsManager::Instance ? Vesk_AdsManager::Instance->admob : nullptr; }
}  // namespace

Vesk_AdsManager::Vesk_AdsManager() {
  // invoke and cancelInvoke in PauseAdButtonCheck find the method by this string, so the spelling
  // must match in all three places.
  bindMethod("EnableAdButtonAdAvailabilityCheck", &Vesk_AdsManager::EnableAdButtonAdAvailabilityCheck);
}

// ---- Static operations ----

void Vesk_AdsManager::ShowBanner() {
  Vesk_Log::DebugLog("AdsManager: ShowBanner Called");
  if (!adapter()) return;
  if (BannerKeptAway > 0) {
    Vesk_Log::DebugLog("AdsManager: Banner kept away by the open screen");
    return;
  }
  if (AdsRemoved) {
    Vesk_Log::DebugLog("AdsManager: Ads Removed, Hiding Banner");
    HideBanner();
    return;
  }
  adapter()->ShowBanner();
  Vesk_Log::DebugLog("AdsManager: Calling Admob Banner");
}

void Vesk_AdsManager::HideBanner() {
  if (adapter()) adapter()->HideBanner();
}

// Counts the screens that want the banner gone, so calls must come in pairs. With two screens open
// the count is 2; closing one leaves 1 and the banner stays hidden, closing the other gives 0 and
// shows it. The floor at zero keeps an extra release from cancelling a later screen's hold.
void Vesk_AdsManager::KeepBannerAway(bool away) {
  BannerKeptAway = std::max(0, BannerKeptAway + (away ? 1 : -1));
  if (BannerKeptAway > 0)
    HideBanner();
  else
    ShowBanner();
}

void Vesk_AdsManager::DestroyBanner() {
  if (adapter()) adapter()->DestroyBanner();
}

void Vesk_AdsManager::RepositionBanner(AdPosition position) {
  // The adapter call takes no position, so the new one has to be in the shared settings before it
  // is made.
  Setting.BannerPos = position;
  if (adapter()) adapter()->ChangeBannerPos();
}

void Vesk_AdsManager::ShowMREC() {
  if (!adapter()) return;
  if (AdsRemoved)
    HideMREC();
  else
    adapter()->ShowMREC();
}

void Vesk_AdsManager::HideMREC() {
  if (adapter()) adapter()->HideMREC();
}

void Vesk_AdsManager::DestroyMREC() {
  if (adapter()) adapter()->DestroyMREC();
}

void Vesk_AdsManager::RepositionMRectBanner(AdPosition position) {
  Setting.MrecPos = position;
  if (adapter()) adapter()->ChangeMRectBannerPos();
}

void Vesk_AdsManager::ShowRewardedAd(RewardCallback callback, const std::string& placement, bool outlivesScene) {
  if (Instance)
    Instance->ShowRewarded(std::move(callback), placement, outlivesScene);
  else
    Vesk_Log::DebugLog("AdsManager: no ads manager in this run");
}

void Vesk_AdsManager::PlayInterstitialAd(const std::string& placement) {
  if (!Instance || AdsRemoved) return;
  if (!Instance->adsGapOver) return;
  if (Instance->QuietStart()) return;
  // Makes the next ShowAppOpen that gets past the quiet start skip its advert and set the flag
  // again. It is cleared even when no interstitial turns out to be ready.
  Instance->_canShowNextAppOpen = false;
  Vesk_ADmob* ad = adapter();
  if (!ad || !ad->isInitialized) return;
  // With none ready, this call only asks for one. The gap stays over, so a later call can show it
  // without waiting again.
  if (ad->HasInterstitial(false))
    ad->ShowInterstitial(placement);
  else
    ad->RequestInterstitial();
}

bool Vesk_AdsManager::QuietStart() const {
  if (ProgressKeys::FirstFightFinished.get() != 1) return true;
  // If the layer started at real time 3.0 on the first run, this holds until 123.0. Later runs
  // depend on the fight check alone.
  return firstRunAfterInstall_ && world().time().realtime - startedAt_ < kFirstRunQuietSeconds;
}

bool Vesk_AdsManager::RewardedAdAvailable() { return adapter() && adapter()->isInitialized && adapter()->RewardedLoaded(); }

// ---- Start-up ----

void Vesk_AdsManager::awake() {
  if (Instance && Instance != this) {
    // Lets start skip the initialisation on this object, so the networks are not started a second
    // time.
    duplicate_ = true;
    world().destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->transform()->setParent(nullptr);
  world().keepAcrossScenes(gameObject());
  Vesk_EventHandler::FireBaseInitialized = false;
  CreateNetworkInstances();
  ResetAdTimer();
  CanCheckAdButtonAdAvailability = true;
  // The flag is written by the first launch: its absence is the first run after install.
  firstRunAfterInstall_ = !ProgressKeys::ShowAppOpenAfterwards.exists();
  startedAt_ = world().time().realtime;
  _canShowNextAppOpen = Vesk_VariableExtension::ShowAppOpenAfterwards();
  showingAppOpen = false;
  showAppOpenOnLoad = Setting.ShowAppOpenOnStart;
  AdsRemoved = Vesk_VariableExtension::AdsRemoved();
  // Overrides whatever the settings held, so the countdown stays idle and its overlay hidden
  // unless something sets this again.
  Setting.AutoplayInterstitial = false;
}

void Vesk_AdsManager::start() {
  if (!duplicate_) Initialize_AdNetworks();
}

void Vesk_AdsManager::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

void Vesk_AdsManager::CreateNetworkInstances() {
  GameObject* holder = world().createObject("[AutoInstancing] Admob_Network", gameObject());
  admob = holder->addComponent<Vesk_ADmob>();
  if (!SettingFound) Log::error("Ads Settings Reference not Found");
}

void Vesk_AdsManager::Initialize_AdNetworks() { startRoutine("AdsInitializationRoutine", AdsInitializationRoutine()); }

// Tries again every two seconds until online, then spreads the three starts over 1.6 seconds of
// waiting.
Routine Vesk_AdsManager::AdsInitializationRoutine() {
  while (!Vesk_VariableExtension::InternetAvailable()) {
    Vesk_Log::DebugLog("No Internet Re-Running Initialization");
    co_await WaitRealSeconds{kNetworkRetrySeconds};
  }
  co_await WaitRealSeconds{0.1f};
  Vesk_EventHandler::FireBaseInitialize();
  Vesk_EventHandler::Event("FireBaseInitialized");
  co_await WaitRealSeconds{0.5f};
  Vesk_EventHandler::GASdKInitialized();
  Vesk_EventHandler::Event("GAInitialized");
  co_await WaitRealSeconds{1.0f};
  if (admob) admob->Initialize();
  Vesk_EventHandler::Event("AdmobInitialized");
  Vesk_Log::DebugLog("All SDKs Initialized");
}

// ---- Timers ----

void Vesk_AdsManager::ResetAdTimer() {
  adGapTimer = static_cast<float>(Setting.InterAdGap);
  adsGapOver = false;
  AutoAdStatus = false;
  AutoAdtimer = static_cast<float>(Setting.AutoAdTimer);
  if (Canvas) Canvas->setActive(false);
}

void Vesk_AdsManager::update() {
  float dt = world().time().deltaTime;
  if (!adsGapOver) {
    adGapTimer -= dt;
    if (adGapTimer <= 0 && adGapTimer > -1) adsGapOver = true;
  }
  UpdateAutoplayCountdown(dt);
  if (Setting.PlayIdleInterstital) UpdateIdleAd(dt);
  if (closeWithoutReward_ && world().time().realtime - closeReportedAt_ >= kRewardReportGrace) SettleReward(false);
}

void Vesk_AdsManager::UpdateAutoplayCountdown(float dt) {
  if (!Setting.AutoplayInterstitial || AutoAdStatus) {
    if (Canvas) Canvas->setActive(false);
    return;
  }
  AutoAdtimer -= dt;
  if (Canvas) Canvas->setActive(AutoAdtimer <= 2);
  if (AdsTimer) AdsTimer->text = "Showing Ads In" + std::to_string(static_cast<int>(AutoAdtimer));
  if (AutoAdtimer <= 0 && AutoAdtimer > -1) {
    // Stops the countdown after one attempt, whether or not an advert was shown; ResetAdTimer arms
    // it again.
    AutoAdStatus = true;
    if (Setting.AutoplayInterstitial) {
      AutoAdtimer = -2;
      AutoplayInterstitial();
    }
  }
}

void Vesk_AdsManager::UpdateIdleAd(float dt) {
  if (world().input().touchCount() > 0)
    IdleAdTimer = 0;
  if (IdleAdTimer <= static_cast<float>(Setting.IdleAdTime)) {
    idleAdTimerStatus = false;
    IdleAdTimer += dt;
  } else {
    idleAdTimerStatus = true;
    ShowIdelAd();
  }
}

void Vesk_AdsManager::ShowIdelAd() {
  // Restarting the timer first means a refused interstitial is tried again only after another full
  // idle period.
  IdleAdTimer = 0;
  if (!idleAdTimerStatus) return;
  idleAdTimerStatus = false;
  Vesk_Log::DebugLog("showing ad times .....");
  PlayInterstitialAd("IdleScreenAd");
}

void Vesk_AdsManager::AutoplayInterstitial() { PlayInterstitialAd("AutoPlay"); }

void Vesk_AdsManager::InterstitialDismissed() { ResetAdTimer(); }

// ---- Rewarded adverts ----

void Vesk_AdsManager::PauseAdButtonCheck(float seconds) {
  CanCheckAdButtonAdAvailability = false;
  // Drops the earlier timer so that pauses extend: three-second pauses begun at 0 and 2 end at 5,
  // not at 3.
  cancelInvoke("EnableAdButtonAdAvailabilityCheck");
  invoke("EnableAdButtonAdAvailabilityCheck", seconds);
}

void Vesk_AdsManager::EnableAdButtonAdAvailabilityCheck() { CanCheckAdButtonAdAvailability = true; }

// Offline or with no advert loaded, the new callback is dropped without being called, and one
// already pending is left in place.
void Vesk_AdsManager::ShowRewarded(RewardCallback callback, const std::string& placement, bool outlivesScene) {
  if (!Vesk_VariableExtension::InternetAvailable()) {
    Vesk_Log::ShowAndroidToast("No Internet Connection!");
    return;
  }
  PauseAdButtonCheck(kAdButtonPauseSeconds);
  _canShowNextAppOpen = false;
  if (admob && admob->isInitialized && admob->RewardedLoaded()) {
    // An earlier advert still waiting for a late reward report can no longer get one: its
    // reports are stale once another is shown.
    if (RewardCompleted) SettleReward(false);
    RewardCompleted = std::move(callback);
    rewardScene_ = world().sceneLoads();
    rewardOutlivesScene_ = outlivesScene;
    admob->ShowRewardedAd(placement);
    _mostFrequentRewardWatched = false;
    closeWithoutReward_ = false;
    _rewardedAdStartTime = world().time().realtime;
    return;
  }
  // Nothing is shown, so nothing is owed to this callback; a report still on its way
  // belongs to the advert that was shown, and to its callback.
  if (admob && admob->isInitialized) admob->RequestRewardedAd();
  Vesk_Log::ShowAndroidToast("Sorry, No Ad is available right now");
}

void Vesk_AdsManager::OnRewardedAdDismissed(bool isCompleted) {
  if (_mostFrequentRewardWatched) return;
  Log::info(std::string("is completed is : ") + (isCompleted ? "True" : "False"));
  if (isCompleted) {
    SettleReward(true);
    return;
  }
  // Kept open past the limit: paid even without a reward report.
  if (world().time().realtime > _rewardedAdStartTime + kRewardedWatchedSeconds) {
    SettleReward(true);
    return;
  }
  // The reward report may still be on its way: settle once the grace is over.
  if (!closeWithoutReward_ && RewardCompleted) {
    closeWithoutReward_ = true;
    closeReportedAt_ = world().time().realtime;
    return;
  }
  if (!RewardCompleted) ResetAdTimer();
}

void Vesk_AdsManager::SettleReward(bool earned) {
  closeWithoutReward_ = false;
  _mostFrequentRewardWatched = earned;
  // The callback is taken out and the member emptied before the call, so a second report finds
  // nothing to pay, and a callback that requests another rewarded advert does not have its new
  // entry wiped.
  RewardCallback callback = std::move(RewardCompleted);
  RewardCompleted = nullptr;
  ResetAdTimer();
  if (!callback) return;
  // The scene that asked may be gone, and the objects its callback holds with it.
  if (!rewardOutlivesScene_ && world().sceneLoads() != rewardScene_) {
    Vesk_Log::DebugLog("AdsManager: the scene that asked for the reward is gone");
    return;
  }
  callback(earned);
}

// ---- App-open adverts ----

void Vesk_AdsManager::HideAllBanners() {
  HideBanner();
  HideMREC();
}

void Vesk_AdsManager::OnAppStateChanged(AppState state) {
  Log::info(std::string("App State is ") + (state == AppState::Background ? "Background" : "Foreground"));
  if (state == AppState::Foreground) ShowAppOpen();
}

void Vesk_AdsManager::ShowAppOpen() {
  if (showingAppOpen) return;
  // Waits, as the interstitial does, without using up the first launch's skip.
  if (QuietStart()) return;
  if (AdsRemoved) {
    if (!_canShowNextAppOpen) _canShowNextAppOpen = true;
    return;
  }
  // Uses up one skip: after an interstitial, the first return to the foreground only sets the
  // flag, and the second may show an advert.
  if (!_canShowNextAppOpen) {
    _canShowNextAppOpen = true;
    return;
  }
  Vesk_Log::DebugLog("AdsManager: ShowApp open Called");
  if (!admob) return;
  // The action runs at a later frame update, so the adapter is tested again inside it.
  admob->Dispatch([this] {
    Vesk_Log::DebugLog("AdsManager: Calling admob ShowAppOpen");
    if (admob) admob->ShowAppOpen();
  });
}

void Vesk_AdsManager::CheckFirstTimeAppOpen() {
  if (!showAppOpenOnLoad) return;
  // Cleared before the attempt, so the start-up advert gets one try even if ShowAppOpen declines.
  showAppOpenOnLoad = false;
  ShowAppOpen();
}

void Vesk_AdsManager::AppOpenDismissed() {
  Vesk_Log::DebugLog("Ads Manager: App open Dismissed");
  // Goes through ShowBanner's own checks, so the banner stays hidden while a screen holds it away
  // or adverts are removed.
  ShowBanner();
  showingAppOpen = false;
}
