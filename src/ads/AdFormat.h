#pragma once
// The advert formats of the ad network. NativeAd is named only for its sample unit id.
enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5 };

// The name used in analytics ("Admob_Rewarded"): the enumerator's own name.
const char* AdFormatName(AdFormat format);
