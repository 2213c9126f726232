#include "ads/AnalyticsRecord.h"

#include "menus/ProgressKeys.h"

namespace {
AnalyticsRecord::Sink& sink() {
  static AnalyticsRecord::Sink s;
  return s;
}
}  // namespace

void AnalyticsRecord::SetSink(Sink s) { sink() = std::move(s); }
bool AnalyticsRecord::HasSink() { return static_cast<bool>(sink()); }

bool AnalyticsRecord::Record(const std::string& service, const std::string& name, const nlohmann::ordered_json& params) {
  if (!sink() || ProgressKeys::AnalyticsEnabled.get() == 0) return false;
  sink()(service, name, params);
  return true;
}
