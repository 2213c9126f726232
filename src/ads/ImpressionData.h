#pragma once
// The unit id last requested for one format, kept for that format's revenue reports.
#include <string>

#include "ads/AdFormat.h"

struct ImpressionData {
  std::string adUnit;
  AdFormat format = AdFormat::Banner;
};
