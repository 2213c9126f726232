/*
 * Moves a loading bar from empty to full and announces the end. awake claims the shared _instance
 * and isLoading, update adds to the fill on each frame, and EndSplash releases both before it
 * calls the listeners.
 */
#include "ads/Vesk_SplashScreenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kFastFactor = 2.0f, kSlowFactor = 0.5f;
constexpr float kImmediateFactor = 15.0f;
constexpr float kImmediateUpTo = 0.925f;
}  // namespace

void Vesk_SplashScreenManager::awake() {
  _startingFillXPos = loadingFillRT ? loadingFillRT->anchoredPosition.x : 0;
  _fillImmediately = false;
  _instance = this;
  isLoading = true;
}

void Vesk_SplashScreenManager::onDestroy() {
  // A newer splash may have claimed _instance since, and its state must survive this one's end.
  if (_instance == this) {
    _instance = nullptr;
    isLoading = false;
  }
}

void Vesk_SplashScreenManager::FillImmediately() {
  if (!_instance) {
    Log::error("Splash Screen Instance was not found");
    return;
  }
  _instance->_fillImmediately = true;
}

void Vesk_SplashScreenManager::SplashScreenEndedExample() { Log::info("Splash Screen Ended"); }

void Vesk_SplashScreenManager::AddFill(float amount) {
  _lastFill += amount;
  if (!loadingFillRT) return;
  // The bar slides towards x = 0: from a start of -400, half full is -200.
  float x = _startingFillXPos + (0 - _startingFillXPos) * std::clamp(_lastFill, 0.0f, 1.0f);
  loadingFillRT->setAnchoredPosition({x, 0});
}

void Vesk_SplashScreenManager::update() {
  if (!isLoading || _instance != this) return;
  // With the defaults, 0.7 of the bar takes 2.45 s at double speed and the remaining 0.3 takes 4.2
  // s at half speed.
  float step = world().time().deltaTime / splashTime * (_lastFill > slowDownAtFill ? kSlowFactor : kFastFactor);
  AddFill(_fillImmediately && _lastFill < kImmediateUpTo ? step * kImmediateFactor : step);
  if (_lastFill >= 1) EndSplash();
}

void Vesk_SplashScreenManager::EndSplash() {
  isLoading = false;
  _instance = nullptr;
  for (auto& listener : onSplashScreenEnded)
    if (listener) listener();
  world().destroy(gameObject());
}

void Vesk_SplashScreenManager::onCloned(const CloneMap& map) { map.remap(loadingFillRT); }
