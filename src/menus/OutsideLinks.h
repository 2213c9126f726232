#pragma once
// The outside addresses the game opens, in one place: the privacy-policy page and the
// game's own page in the platform's app store. They are the publisher's settings, not
// strings spread over the menus; the app services open only http and https addresses.
#include <string>

struct OutsideLinks {
  static inline std::string PrivacyPolicyUrl = "https://stickfight.example/privacy-policy";
  // "{package}" is replaced by the app's package identifier.
  static inline std::string StorePageTemplate = "https://store.stickfight.example/apps/{package}";

  static std::string StorePageUrl(const std::string& packageIdentifier);
};
