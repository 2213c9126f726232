#pragma once
// A run of the advert layer for tests: the desktop ad network in simulated time, an ads
// manager in the world, and the analytics events it records kept in a list.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AnalyticsRecord.h"
#include "ads/FirebaseAnalyticsClient.h"
#include "ads/GAServiceClient.h"
#include "ads/Vesk_ADmob.h"
#include "ads/Vesk_AdsManager.h"
#include "keys/ProgressKeys.h"
#include "ads/Vesk_EventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/DesktopAdSdk.h"

struct RecordedEvent {
  std::string service, name;
  nlohmann::ordered_json params;
};

// Settings of a test run: sample units, every analytics switch on, no gap.
inline Vesk_AdsSetting testAdsSettings() {
  Vesk_AdsSetting s;
  s.TestAds = true;
  for (const char* format : {"Banner", "MREC", "Interstitial", "Rewarded", "AppOpen"})
    s.testIds[format] = std::string("test-") + format;
  s.SendFireBaseEvent = s.SendFireBasePaidEvent = s.SendGAEvent = s.SendGAAdsEvent = true;
  return s;
}

// The layer's process-wide state back to a fresh start.
inline void resetAdsState() {
  Vesk_AdsManager::Setting = testAdsSettings();
  Vesk_AdsManager::SettingFound = true;
  Vesk_AdsManager::AdsRemoved = false;
  Vesk_AdsManager::OnAdmobInitSuccess = nullptr;
  Vesk_EventHandler::FireBaseInitialized = false;
  Vesk_EventHandler::GAInitialized = false;
  GAServiceClient::Reset();
  FirebaseAnalyticsClient::SetAnalyticsCollectionEnabled(false);
  AnalyticsRecord::SetSink(nullptr);
  AnalyticsRecord::SetEnabledListener(nullptr);
  MobileAdsSdk::install(nullptr);
  AppServices::instance().setReachabilityOverride(true);
}

inline DesktopAdSdkOptions testNetwork(double fill = 1.0, std::uint64_t seed = 1) {
  DesktopAdSdkOptions o;
  o.fillRate = fill;
  o.latencySeconds = 0.2;
  o.seed = seed;
  o.simulatedTime = true;
  return o;
}

class AdsRun {
 public:
  // A player past the quiet start (a fight finished, a later launch) unless told otherwise:
  // interstitials and app-open adverts then follow the settings alone.
  explicit AdsRun(World& world, DesktopAdSdkOptions network = testNetwork(), bool freshInstall = false)
      : world_(world) {
    if (!freshInstall) {
      ProgressKeys::FirstFightFinished.set(1);
      ProgressKeys::ShowAppOpenAfterwards.set(ProgressKeys::ShowAppOpenAfterwardsValue);
    }
    sdk = std::make_shared<DesktopAdSdk>(network);
    MobileAdsSdk::install(sdk);
    AnalyticsRecord::SetSink([this](const std::string& service, const std::string& name,
                                    const nlohmann::ordered_json& params) {
      events.push_back({service, name, params});
    });
    manager = world.createObject("Vesk_AdsManager")->addComponent<Vesk_AdsManager>();
  }
  ~AdsRun() {
    AnalyticsRecord::SetSink(nullptr);
    MobileAdsSdk::install(nullptr);
  }

  // One frame, the network's clock kept with the world's real time.
  void frame(float dt = 0.02f) {
    sdk->advanceTo(world_.time().realtime);
    world_.runFrame(dt);
  }
  void seconds(double s, float dt = 0.02f) {
    for (double t = 0; t < s; t += dt) frame(dt);
  }
  // Frames until the ad network is up and both full-screen formats have loaded (a minute of
  // simulated time at most). The first service's check answers on a thread of its own, in
  // wall-clock time: that is waited for too (two seconds at most).
  bool untilReady() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int i = 0; i < 3000; ++i) {
      Vesk_ADmob* a = manager->admob;
      if (a && a->isInitialized && a->RewardedLoaded() && a->HasInterstitial(false)) {
        if (Vesk_EventHandler::FireBaseInitialized) return true;
        if (std::chrono::steady_clock::now() > giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --i;
      }
      frame();
    }
    Vesk_ADmob* a = manager->admob;
    ADD_FAILURE() << "not ready: adapter " << (a != nullptr) << " initialised " << (a && a->isInitialized)
                  << " rewarded " << (a && a->RewardedLoaded()) << " interstitial " << (a && a->HasInterstitial(false))
                  << " first service " << Vesk_EventHandler::FireBaseInitialized;
    return false;
  }
  // A named event, as the first service's name or the second's design event id.
  bool recorded(const std::string& name) const {
    for (const auto& e : events)
      if (e.name == name || (e.name == "design" && e.params.value("event_id", "") == name)) return true;
    return false;
  }

  // The second service's advert events of that action and format.
  int adEvents(Vesk_EventHandler::GAAdAction action, Vesk_EventHandler::GAAdType type) const {
    int n = 0;
    for (const auto& e : events)
      n += e.name == "ad" && e.params.value("action", -1) == static_cast<int>(action) &&
           e.params.value("type", -1) == static_cast<int>(type);
    return n;
  }

  std::shared_ptr<DesktopAdSdk> sdk;
  Vesk_AdsManager* manager = nullptr;
  std::vector<RecordedEvent> events;

 private:
  World& world_;
};
