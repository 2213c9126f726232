#pragma once
// The game's one door to analytics. Until the analytics layer plugs in here, events go to
// the debug log and to the listener, if one is set (the layer itself, or a test).
#include <functional>
#include <string>

#include "engine/core/Log.h"

class Vesk_EventHandler {
 public:
  using Listener = std::function<void(const std::string& eventName)>;
  static inline Listener listener;

  static void Event(const std::string& eventName) {
    Log::info("Event: " + eventName);
    if (listener) listener(eventName);
  }
  // "ModeSelected_" followed by the mode's name.
  static void ModeSelectionEvent(const std::string& modeName) { Event("ModeSelected_" + modeName); }
};
