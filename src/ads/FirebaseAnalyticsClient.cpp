/*
 * Checks events against the service's naming and size limits and hands those that pass to
 * AnalyticsRecord, which has the last word on whether they are kept.
 */
#include "ads/FirebaseAnalyticsClient.h"

#include <cctype>
#include <thread>

#include "ads/AnalyticsRecord.h"
#include "engine/core/Log.h"

namespace {
const char* const kReservedPrefixes[] = {"firebase_", "google_", "ga_"};

bool reserved(const std::string& name) {
  for (const char* p : kReservedPrefixes)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}
// The cast matters: isalnum on a negative char, as in UTF-8 text, is undefined behaviour.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

bool FirebaseAnalyticsClient::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[0])) || reserved(name)) return false;
  for (char c : name)
    if (!nameChar(c)) return false;
  return true;
}

std::string FirebaseAnalyticsClient::ConformingName(const std::string& name) {
  std::string out;
  for (char c : name) out += nameChar(c) ? c : '_';
  // The prefix goes on before the cut, so the result still fits the limit: "3 wins" becomes
  // "3_wins", then "e_3_wins". Empty text gives "e_".
  if (out.empty() || !std::isalpha(static_cast<unsigned char>(out[0])) || reserved(out)) out = "e_" + out;
  if (out.size() > kMaxNameLength) out.resize(kMaxNameLength);
  return out;
}

void FirebaseAnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Read on the calling thread, so the new thread never touches the sink. The callback runs on
  // that detached thread and has to find its own way back to the main one.
  bool canKeep = AnalyticsRecord::HasSink();
  std::thread([done = std::move(done), canKeep] {
    done(canKeep ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
  }).detach();
}

bool FirebaseAnalyticsClient::LogEvent(const std::string& name, const nlohmann::ordered_json& params) {
  if (!collectionEnabled_) return false;
  auto refuse = [&](const std::string& why) {
    Log::warning("Analytics event \"" + name + "\" refused: " + why);
    return false;
  };
  if (!IsValidName(name)) return refuse("not a valid event name");
  if (!params.is_object() || params.size() > kMaxParameters) return refuse("too many parameters");
  for (auto& [key, value] : params.items()) {
    if (!IsValidName(key)) return refuse("parameter \"" + key + "\" is not a valid name");
    // The size is in bytes, so non-ASCII text reaches the limit with fewer characters.
    if (value.is_string() && value.get<std::string>().size() > kMaxStringValue)
      return refuse("parameter \"" + key + "\" is longer than 100 characters");
  }
  return AnalyticsRecord::Record(kService, name, params);
}
