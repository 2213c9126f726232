#pragma once
// Read-only values the advert layer asks about the device and the stored progress.
#include <string>

#include "ads/AdFormat.h"

class Vesk_VariableExtension {
 public:
  // The network is anything but "not reachable".
  static bool InternetAvailable();
  // False on the first launch after install (and marks the install as launched), true after.
  static bool ShowAppOpenAfterwards();
  // The stored "AdsRemoved" switch is 1.
  static bool AdsRemoved();
  // The ad network's published sample unit for a format (from the settings); empty for none.
  static std::string GetAdmobTestID(AdFormat format);
};
