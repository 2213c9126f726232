#pragma once
// Where the analytics clients put the events they accept: the program points this at the
// outbox; tests collect into a list. Recording stops while the player's analytics switch
// ("AnalyticsEnabled") is off.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

struct AnalyticsRecord {
  using Sink = std::function<void(const std::string& service, const std::string& name, const nlohmann::ordered_json& params)>;
  static void SetSink(Sink sink);
  // False when nothing was kept (switch off, or no sink).
  static bool Record(const std::string& service, const std::string& name, const nlohmann::ordered_json& params);
  static bool HasSink();

  // The player's switch, stored as "AnalyticsEnabled" (on unless set to 0). Turning it
  // on or off tells the listener (the program pauses or resumes its uploads).
  static bool Enabled();
  static void SetEnabled(bool on);
  static void SetEnabledListener(std::function<void(bool on)> listener);
};
