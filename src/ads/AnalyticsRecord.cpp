/*
 * Passes events to one process-wide sink while the stored switch is on; both callbacks live in
 * function-local statics, built on first use, so another file's static initialiser may set them.
 */
#include "ads/AnalyticsRecord.h"

#include "keys/ProgressKeys.h"

namespace {
AnalyticsRecord::Sink& sink() {
  static AnalyticsRecord::Sink s;
  return s;
}
std::function<void(bool)>& enabledListener() {
  static std::function<void(bool)> l;
  return l;
}
}  // namespace

void AnalyticsRecord::SetSink(Sink s) { sink() = std::move(s); }
bool AnalyticsRecord::HasSink() { return static_cast<bool>(sink()); }

bool AnalyticsRecord::Record(const std::string& service, const std::string& name, const nlohmann::ordered_json& params) {
  if (!sink() || !Enabled()) return false;
  sink()(service, name, params);
  return true;
}

bool AnalyticsRecord::Enabled() { return ProgressKeys::AnalyticsEnabled.get() != 0; }

void AnalyticsRecord::SetEnabled(bool on) {
  ProgressKeys::AnalyticsEnabled.set(on ? 1 : 0);
  // The value is stored before the listener runs, and setting the same value again still notifies.
  if (enabledListener()) enabledListener()(on);
}

void AnalyticsRecord::SetEnabledListener(std::function<void(bool)> listener) { enabledListener() = std::move(listener); }
