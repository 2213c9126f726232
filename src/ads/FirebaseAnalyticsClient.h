#pragma once
// The client of the first analytics service. It keeps the service's limits: event and
// parameter names of 1-40 letters, digits and underscores starting with a letter, none with
// a reserved prefix ("firebase_", "google_", "ga_"), at most 25 parameters, string values
// of at most 100 characters. An event outside them is refused with a log line.
#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class FirebaseAnalyticsClient {
 public:
  enum class DependencyStatus { Available, UnavailableOther };

  static constexpr const char* kService = "firebase";
  static constexpr int kMaxNameLength = 40;
  static constexpr int kMaxParameters = 25;
  static constexpr int kMaxStringValue = 100;

  static bool IsValidName(const std::string& name);
  // A name the service takes for any text: other characters become underscores, a name
  // that does not start with a letter or starts with a reserved prefix gets "e_" in front,
  // and it is cut to 40 characters.
  static std::string ConformingName(const std::string& name);

  // Checks, off the calling thread, that the client has somewhere to keep events, and
  // calls done there with the result.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  static void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  static bool AnalyticsCollectionEnabled() { return collectionEnabled_; }

  // Main thread. False when refused or not kept.
  static bool LogEvent(const std::string& name, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());

 private:
  static inline std::atomic<bool> collectionEnabled_{false};
};
