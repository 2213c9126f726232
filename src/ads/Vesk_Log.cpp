/*
 * Passes text to the log or the toast only while the matching settings switch is on, read at each
 * call.
 */
#include "ads/Vesk_Log.h"

#include "ads/Vesk_AdsManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"

void Vesk_Log::DebugLog(const std::string& text) {
  if (Vesk_AdsManager::Setting.Logs) Log::info(text);
}

void Vesk_Log::ShowAndroidToast(const std::string& message, bool) {
  if (!Vesk_AdsManager::Setting.showDebugOnToast) return;
  AppServices::instance().showToast(message);
}
