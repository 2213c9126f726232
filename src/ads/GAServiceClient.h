#pragma once
// The client of the second analytics service (design, progression and ad events). Its
// limits: event ids of at most 5 parts joined by ':', each 1-64 characters of letters,
// digits, spaces and - _ . ( ) ! ?; placements and ad SDK names of at most 64 characters.
#include <string>

class GAServiceClient {
 public:
  static constexpr const char* kService = "ga";
  static constexpr int kMaxPartLength = 64;
  static constexpr int kMaxParts = 5;

  static void Initialize() { initialized_ = true; }
  static bool IsInitialized() { return initialized_; }
  static void Reset() { initialized_ = false; }

  static bool IsValidEventId(const std::string& id);

  // Each is false when refused or not kept.
  static bool NewDesignEvent(const std::string& eventId);
  static bool NewProgressionEvent(int status, const std::string& progression);
  static bool NewAdEvent(int action, int type, const std::string& sdkName, const std::string& placement);

 private:
  static inline bool initialized_ = false;
};
