#pragma once
// The first scene's loading bar: the fill slides in from its start, quickly up to
// slowDownAtFill and slowly after, and the splash ends when it is full (about 0.95 x
// splashTime), calling its listeners and destroying its object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class RectTransform;

class Vesk_SplashScreenManager : public ComponentOf<Vesk_SplashScreenManager> {
 public:
  RectTransform* loadingFillRT = nullptr;
  float splashTime = 7;
  float editorSplashTime = 1.5f;  // not used on the device
  float slowDownAtFill = 0.7f;
  std::vector<std::function<void()>> onSplashScreenEnded;

  static inline Vesk_SplashScreenManager* _instance = nullptr;
  static inline bool isLoading = false;

  // Makes a running splash finish quickly (up to 0.925 of the bar).
  static void FillImmediately();
  void SplashScreenEndedExample();

  void awake() override;
  void update() override;
  void onDestroy() override;
  void onCloned(const CloneMap& map) override;
  float fill() const { return _lastFill; }

 private:
  void AddFill(float amount);
  void EndSplash();

  float _startingFillXPos = 0;
  float _lastFill = 0;
  bool _fillImmediately = false;
};
