/*
 * Builds the design, progression and ad events of the second service and passes them to
 * AnalyticsRecord. Before Initialize, events are dropped without a log line; after it, one that
 * breaks a limit is refused with a warning.
 */
#include "ads/GAServiceClient.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "ads/AnalyticsRecord.h"
#include "engine/core/Log.h"

namespace {
bool partChar(char c) {
  // Searching a std::string, unlike strchr, does not match a zero character.
  return std::isalnum(static_cast<unsigned char>(c)) || std::string(" -_.()!?").find(c) != std::string::npos;
}

bool refuse(const std::string& what, const std::string& why) {
  Log::warning("GA event \"" + what + "\" refused: " + why);
  return false;
}

bool shortText(const std::string& text) { return text.size() <= GAServiceClient::kMaxPartLength; }
}  // namespace

bool GAServiceClient::IsValidEventId(const std::string& id) {
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t end = id.find(':', start);
    // After a trailing colon start equals id.size(), which substr accepts and answers with an
    // empty part. So "a:" fails on its second part, as "" and "a::b" fail on their empty ones.
    std::string part = id.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The part is counted last, so a sixth one fails here even when its text is fine.
    if (part.empty() || part.size() > kMaxPartLength || ++parts > kMaxParts) return false;
    for (char c : part)
      if (!partChar(c)) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool GAServiceClient::NewDesignEvent(const std::string& eventId) {
  if (!initialized_) return false;
  if (!IsValidEventId(eventId)) return refuse(eventId, "not a valid event id");
  return AnalyticsRecord::Record(kService, "design", {{"event_id", eventId}});
}

bool GAServiceClient::NewProgressionEvent(int status, const std::string& progression) {
  if (!initialized_) return false;
  if (!IsValidEventId(progression)) return refuse(progression, "not a valid progression");
  return AnalyticsRecord::Record(kService, "progression", {{"status", status}, {"progression", progression}});
}

bool GAServiceClient::NewAdEvent(int action, int type, const std::string& sdkName, const std::string& placement) {
  if (!initialized_) return false;
  // Only the lengths are checked: empty texts pass, and action and type go through as plain
  // numbers.
  if (!shortText(sdkName) || !shortText(placement)) return refuse(placement, "longer than 64 characters");
  return AnalyticsRecord::Record(kService, "ad",
                                 {{"action", action}, {"type", type}, {"sdk", sdkName}, {"placement", placement}});
}
