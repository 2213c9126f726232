/*
 * Checks that the settings reader accepts the shipped file and refuses a bad value with an exact
 * message, which LoadFile and FromJson hand back through why beside an empty result.
 */
#include "ads/Vesk_AdsSetting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(AdsSetting, TheShippedFileReadsWithTestAdsAndASampleUnitForEveryFormat) {
  std::string why;
  auto s = Vesk_AdsSetting::LoadFile(std::string(STICKFIGHT_SOURCE_DIR) + "/data/ads_settings.json", why);
  ASSERT_TRUE(s) << why;
  EXPECT_TRUE(s->TestAds);
  for (const char* format : {"Banner", "MREC", "Interstitial", "Rewarded", "AppOpen"})
    EXPECT_FALSE(s->testIds[format].empty()) << format;
  EXPECT_EQ(s->BannerPos, AdPosition::Bottom);
  EXPECT_EQ(s->MrecPos, AdPosition::TopLeft);
}

TEST(AdsSetting, ABadValueIsRefusedNamingItsKey) {
  struct Case {
    const char* json;
    const char* why;
  };
  // All four texts are well-formed JSON, so the refusal comes from FromJson and not from the
  // parser. The last has no key to name because its top level is a list.
  for (Case c : {Case{R"({"InterAdGap": "thirty"})", "\"InterAdGap\" has the wrong type"},
                 Case{R"({"BannerPos": 9})", "\"BannerPos\" is not a position (0-6)"},
                 Case{R"({"StartingBannerWidth": 2})", "\"StartingBannerWidth\" is not 0 (Full) or 1 (Half)"},
                 Case{R"([1, 2])", "the settings are not a JSON object"}}) {
    SCOPED_TRACE(c.json);
    // Fresh for each case, so a message left from the one before cannot pass for this one.
    std::string why;
    EXPECT_FALSE(Vesk_AdsSetting::FromJson(nlohmann::json::parse(c.json), why));
    EXPECT_EQ(why, c.why);
  }
  // Keys left out keep their defaults.
  std::string why;
  auto s = Vesk_AdsSetting::FromJson(nlohmann::json::parse(R"({"InterAdGap": 12})"), why);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->InterAdGap, 12);
  EXPECT_EQ(s->MrecPos, AdPosition::TopLeft);
}

}  // namespace
