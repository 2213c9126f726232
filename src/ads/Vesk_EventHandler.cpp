/*
 * Sends game events to two analytics services, each behind its own ready flag and a settings
 * switch read at every send, so an event that meets a closed gate is dropped, not queued. Event
 * and Level feed both services, GAAdEvent only the GA one and ReportRevenue_Admob only Firebase.
 * The two initialisers have to run first, since the ready flags start out false. Firebase's check
 * ends on another thread, so its log line waits as a flag that a later send picks up.
 */
#include "ads/Vesk_EventHandler.h"

#include "ads/FirebaseAnalyticsClient.h"
#include "ads/GAServiceClient.h"
#include "ads/Vesk_AdsManager.h"
#include "ads/Vesk_Log.h"

namespace {
const Vesk_AdsSetting& settings() { return Vesk_AdsManager::Setting; }
}  // namespace

void Vesk_EventHandler::FireBaseInitialize() {
  FirebaseAnalyticsClient::CheckAndFixDependenciesAsync([](FirebaseAnalyticsClient::DependencyStatus status) {
    // Runs on the check's own thread: touches only atomics.
    if (status != FirebaseAnalyticsClient::DependencyStatus::Available) return;
    // Collection is switched on before FireBaseInitialized is raised, so a main-thread send that
    // sees the flag knows this call has already been made.
    FirebaseAnalyticsClient::SetAnalyticsCollectionEnabled(true);
    firebaseJustEnabled_ = true;
    FireBaseInitialized = true;
  });
}

// The check's thread cannot write the log; the main loop says it at its next send.
void Vesk_EventHandler::AnnounceFirebase() {
  // exchange reads and clears the flag in one step, so the line is logged once per enabling even
  // if the check's thread sets it at the same moment.
  if (firebaseJustEnabled_.exchange(false)) Vesk_Log::DebugLog("Enabling firebase Analytics");
}

void Vesk_EventHandler::GASdKInitialized() {
  GAServiceClient::Initialize();
  // A snapshot taken as soon as Initialize returns: if it is false here, GA sends stay off until
  // this method is called again.
  GAInitialized = GAServiceClient::IsInitialized();
}

void Vesk_EventHandler::Event(const std::string& name) {
  AnnounceFirebase();
  // The first service takes only plain names: placements with spaces, long ones, are made to fit.
  if (settings().SendFireBaseEvent && FireBaseInitialized)
    FirebaseAnalyticsClient::LogEvent(FirebaseAnalyticsClient::ConformingName(name));
  if (settings().SendGAEvent && GAInitialized) GAServiceClient::NewDesignEvent(name);
}

void Vesk_EventHandler::ModeSelectionEvent(const std::string& modeName) { Event("ModeSelected_" + modeName); }

// Firebase has no status argument here, so the prefix carries it in the name. Starting level 5
// sends "LevelStart_Level_5" to Firebase, and status 1 with "LevelNum5" to GA.
void Vesk_EventHandler::Level(const std::string& prefix, GAProgressionStatus status, int level) {
  AnnounceFirebase();
  if (settings().SendFireBaseEvent && FireBaseInitialized)
    FirebaseAnalyticsClient::LogEvent(prefix + std::to_string(level));
  if (settings().SendGAEvent && GAInitialized)
    GAServiceClient::NewProgressionEvent(static_cast<int>(status), "LevelNum" + std::to_string(level));
}

void Vesk_EventHandler::LevelStartEvent(int level) { Level("LevelStart_Level_", GAProgressionStatus::Start, level); }
void Vesk_EventHandler::LevelCompleteEvent(int level) {
  Level("LevelComplete_Level_", GAProgressionStatus::Complete, level);
}
void Vesk_EventHandler::LevelFailEvent(int level) { Level("LevelFail_Level_", GAProgressionStatus::Fail, level); }

void Vesk_EventHandler::GAAdEvent(GAAdAction action, GAAdType type, const std::string& placement) {
  if (!GAInitialized || !settings().SendGAAdsEvent) return;
  GAServiceClient::NewAdEvent(static_cast<int>(action), static_cast<int>(type), "ADmob", placement);
}

// Formats without a case here, such as NativeAd, are reported as Undefined (0).
Vesk_EventHandler::GAAdType Vesk_EventHandler::GaAdType(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return GAAdType::Banner;
    case AdFormat::MREC: return GAAdType::MrecBanner;
    case AdFormat::Interstitial: return GAAdType::Interstitial;
    case AdFormat::Rewarded: return GAAdType::RewardedVideo;
    case AdFormat::AppOpen: return GAAdType::AppOpen;
    default: return GAAdType::Undefined;
  }
}

void Vesk_EventHandler::ReportRevenue_Admob(const AdValue& value, const std::string& unitId, AdFormat format) {
  AnnounceFirebase();
  if (!FireBaseInitialized || !settings().SendFireBasePaidEvent) return;
  // Single precision on purpose: the value the service has always been sent.
  float units = static_cast<float>(value.valueMicros) / 1e6f;
  // valueMicros counts millionths of a currency unit, so 2500 goes out as 0.0025. Widening to
  // double does not bring back the digits lost in the float.
  FirebaseAnalyticsClient::LogEvent("ad_impression", {{"ad_platform", "Admob"},
                                                      {"ad_source", "Simple Admob"},
                                                      {"ad_unit_name", unitId},
                                                      {"ad_format", std::string("Admob_") + AdFormatName(format)},
                                                      {"value", static_cast<double>(units)},
                                                      {"currency", value.currencyCode}});
}
