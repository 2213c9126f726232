#pragma once
// The advert layer's debug lines and on-screen toasts, each behind its settings switch
// ("Logs", "showDebugOnToast").
#include <string>

class Vesk_Log {
 public:
  static void DebugLog(const std::string& text);
  // On the desktop the toast is the window's toast line. logOnDebug has no effect.
  static void ShowAndroidToast(const std::string& message, bool logOnDebug = false);
};
