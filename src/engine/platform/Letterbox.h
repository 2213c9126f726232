#pragma once
// The part of the window the game draws in. Screens from 4:3 to 21:9 (landscape) are
// used whole; taller ones, portrait windows among them, get bars above and below,
// wider ones bars at the sides, so every layout only ever meets shapes in that range.
#include <algorithm>
#include <cmath>

struct GameViewport {
  int x = 0, y = 0;  // from the window's top-left corner, in pixels
  int w = 0, h = 0;
};

inline constexpr float kNarrowestAspect = 4.0f / 3.0f;
inline constexpr float kWidestAspect = 21.0f / 9.0f;

inline GameViewport letterbox(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {0, 0, std::max(windowW, 0), std::max(windowH, 0)};
  float aspect = static_cast<float>(windowW) / windowH;
  GameViewport v{0, 0, windowW, windowH};
  if (aspect < kNarrowestAspect) {
    v.h = std::max(1, static_cast<int>(std::lround(windowW / kNarrowestAspect)));
    v.y = (windowH - v.h) / 2;
  } else if (aspect > kWidestAspect) {
    v.w = std::max(1, static_cast<int>(std::lround(windowH * kWidestAspect)));
    v.x = (windowW - v.w) / 2;
  }
  return v;
}
