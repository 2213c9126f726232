/*
 * Checks which analytics records the event handler produces, for which service, under what name
 * and with what parameters. The fixture installs a sink that appends the records to one list; the
 * tests call the handler, then read that list, clearing it between steps so that an expectation
 * covers only the latest calls. The ads settings and start-up flags are static and shared between
 * tests, so the ads state is reset before and after each one.
 */
#include <gtest/gtest.h>

#include "ads/AdsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "keys/ProgressKeys.h"

namespace {

class EventHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    resetAdsState();
    PreferenceStore::global().openInMemory();
    // The sink keeps a pointer to this fixture, so it must not be called after the fixture is
    // destroyed.
    AnalyticsRecord::SetSink([this](const std::string& service, const std::string& name,
                                    const nlohmann::ordered_json& params) { events.push_back({service, name, params}); });
  }
  void TearDown() override { resetAdsState(); }
  // Both services up, as the manager's start-up leaves them.
  void startBoth() {
    Vesk_EventHandler::FireBaseInitialize();
    // The first service may come up after the call has returned, so its flag is polled, up to 2000
    // waits of 1 ms. On a timeout the ASSERT leaves this helper before the second service is
    // started.
    for (int i = 0; i < 2000 && !Vesk_EventHandler::FireBaseInitialized; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Vesk_EventHandler::FireBaseInitialized);
    Vesk_EventHandler::GASdKInitialized();
  }
  std::vector<RecordedEvent> events;
};

TEST_F(EventHandlerTest, NothingIsSentBeforeAServiceIsUpOrWithItsSwitchOff) {
  Vesk_EventHandler::Event("Early");
  Vesk_EventHandler::LevelStartEvent(1);
  Vesk_EventHandler::GAAdEvent(Vesk_EventHandler::GAAdAction::Show, Vesk_EventHandler::GAAdType::Banner);
  Vesk_EventHandler::ReportRevenue_Admob({1500000, "USD"}, "unit", AdFormat::Banner);
  EXPECT_TRUE(events.empty());

  startBoth();
  Vesk_EventHandler::Event("Up");
  // Two records, one per service, also show that the calls made before start-up were dropped and
  // not queued for later.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].service, FirebaseAnalyticsClient::kService);
  EXPECT_EQ(events[0].name, "Up");
  EXPECT_EQ(events[1].service, GAServiceClient::kService);
  EXPECT_EQ(events[1].params["event_id"], "Up");

  struct Case {
    const char* name;
    // A pointer to member lets one loop body switch off a different setting each round.
    bool Vesk_AdsSetting::*flag;
  };
  for (Case c : {Case{"SendFireBaseEvent", &Vesk_AdsSetting::SendFireBaseEvent}, Case{"SendGAEvent", &Vesk_AdsSetting::SendGAEvent},
                 Case{"SendGAAdsEvent", &Vesk_AdsSetting::SendGAAdsEvent},
                 Case{"SendFireBasePaidEvent", &Vesk_AdsSetting::SendFireBasePaidEvent}}) {
    SCOPED_TRACE(c.name);
    // Fresh settings each round, so that only this case's switch is off.
    Vesk_AdsManager::Setting = testAdsSettings();
    Vesk_AdsManager::Setting.*c.flag = false;
    events.clear();
    Vesk_EventHandler::Event("Named");
    Vesk_EventHandler::GAAdEvent(Vesk_EventHandler::GAAdAction::Show, Vesk_EventHandler::GAAdType::Banner, "P");
    Vesk_EventHandler::ReportRevenue_Admob({1500000, "USD"}, "unit", AdFormat::Banner);
    // Named to both, ad events to the second service only, revenue to the first only.
    auto count = [&](const char* service, const char* name) {
      int n = 0;
      for (auto& e : events) n += e.service == service && e.name == name;
      return n;
    };
    // The comparison gives the expected count: 0 when this round's switch is the one that governs
    // the record, otherwise 1.
    EXPECT_EQ(count("firebase", "Named"), c.flag != &Vesk_AdsSetting::SendFireBaseEvent);
    EXPECT_EQ(count("ga", "design"), c.flag != &Vesk_AdsSetting::SendGAEvent);
    EXPECT_EQ(count("ga", "ad"), c.flag != &Vesk_AdsSetting::SendGAAdsEvent);
    EXPECT_EQ(count("firebase", "ad_impression"), c.flag != &Vesk_AdsSetting::SendFireBasePaidEvent);
    // The three calls make four records with everything on, so one switch off must leave three.
    // This also catches a record under an unexpected service or name.
    EXPECT_EQ(events.size(), 3u);
  }

  // The player's switch stops all recording.
  Vesk_AdsManager::Setting = testAdsSettings();
  ProgressKeys::AnalyticsEnabled.set(0);
  events.clear();
  Vesk_EventHandler::Event("Off");
  EXPECT_TRUE(events.empty());
}

TEST_F(EventHandlerTest, RevenueIsSentInUnitsOfTheCurrency) {
  startBoth();
  Vesk_EventHandler::ReportRevenue_Admob({1500000, "EUR"}, "unit-7", AdFormat::Rewarded);
  ASSERT_EQ(events.size(), 1u);
  const auto& p = events[0].params;
  EXPECT_EQ(events[0].name, "ad_impression");
  // The amount goes in as millionths: 1500000 / 1000000 = 1.5.
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 1.5);
  EXPECT_EQ(p["currency"], "EUR");
  EXPECT_EQ(p["ad_unit_name"], "unit-7");
  EXPECT_EQ(p["ad_format"], "Admob_Rewarded");
}

TEST_F(EventHandlerTest, NamesTheFirstServiceRefusesAreSentInAFormItTakes) {
  startBoth();
  struct Case {
    std::string given, sent;
  };
  // A space becomes an underscore, a reserved prefix or a leading digit gets "e_" in front, and 50
  // letters are cut to 40.
  for (const Case& c : {Case{"ShownInterstitialPlay_GamePlay", "ShownInterstitialPlay_GamePlay"},
                        Case{"ShownInterstitialMain Menu", "ShownInterstitialMain_Menu"},
                        Case{"ShownRewarded", "ShownRewarded"},
                        Case{"firebase_thing", "e_firebase_thing"},
                        Case{"1st", "e_1st"},
                        Case{std::string(50, 'a'), std::string(40, 'a')}}) {
    SCOPED_TRACE(c.given);
    events.clear();
    Vesk_EventHandler::Event(c.given);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].name, c.sent);
    EXPECT_TRUE(FirebaseAnalyticsClient::IsValidName(events[0].name));
  }
  // Parameters outside the limits are refused, not cut.
  events.clear();
  // These calls go straight to the client, past the handler. Text of 100 characters is the longest
  // taken, and a refused call must leave no record, hence one event from three calls.
  EXPECT_FALSE(FirebaseAnalyticsClient::LogEvent("ok", {{"ga_param", 1}}));
  EXPECT_FALSE(FirebaseAnalyticsClient::LogEvent("ok", {{"text", std::string(101, 'x')}}));
  EXPECT_TRUE(FirebaseAnalyticsClient::LogEvent("ok", {{"text", std::string(100, 'x')}}));
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
