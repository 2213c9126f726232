#pragma once
// The game's analytics: named events and level progression to both services, ad events to
// the second (GA) service, ad revenue to the first. Every send waits for its service to be
// ready and for its switch in the ads settings. Main thread, except that the first
// service's readiness is set by its dependency check on another thread.
#include <atomic>
#include <string>

#include "ads/AdFormat.h"
#include "engine/platform/MobileAdsSdk.h"

class Vesk_EventHandler {
 public:
  // The GA service's own values.
  enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
  enum class GAAdType {
    Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6,
    AppOpen = 7, MrecBanner = 8
  };
  enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

  // Set once by the first service's dependency check, on the thread that completes it.
  static inline std::atomic<bool> FireBaseInitialized{false};
  static inline bool GAInitialized = false;

  static void FireBaseInitialize();
  static void GASdKInitialized();

  static void Event(const std::string& name);
  static void ModeSelectionEvent(const std::string& modeName);
  static void LevelStartEvent(int level);
  static void LevelCompleteEvent(int level);
  static void LevelFailEvent(int level);
  static void GAAdEvent(GAAdAction action, GAAdType type, const std::string& placement = "");
  static GAAdType GaAdType(AdFormat format);
  static void ReportRevenue_Admob(const AdValue& value, const std::string& unitId, AdFormat format);

 private:
  static void Level(const std::string& prefix, GAProgressionStatus status, int level);
  static void AnnounceFirebase();
  static inline std::atomic<bool> firebaseJustEnabled_{false};
};
