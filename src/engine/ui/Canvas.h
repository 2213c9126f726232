#pragma once
// The root of a user-interface tree: it covers the screen and scales its reference
// resolution to the screen size, so layouts made for 1280x720 fit any window.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class RectTransform;

class Canvas : public ComponentOf<Canvas> {
 public:
  Vector2 referenceResolution{1280, 720};
  // 0 scales by width, 1 by height; in between blends the two on a log scale, so
  // halving one side and doubling the other cancel out at 0.5.
  float matchWidthOrHeight = 0.5f;
  // Expand ignores matchWidthOrHeight: the whole reference rect fits the screen at the
  // largest scale that lets it, and the screen's spare length goes to the anchors.
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // Canvases with a higher order draw later, on top, and take pointers first.
  int sortingOrder = 0;
  // An overlay canvas is drawn over every canvas drawn with the camera, whatever the
  // sorting orders; within each kind the sorting order decides.
  enum class RenderMode { ScreenSpaceCamera, ScreenSpaceOverlay };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

  // Screen pixels per reference pixel for the current screen size.
  float scaleFactor() const;
  // The canvas rect in reference pixels (the screen size divided by the scale).
  Vector2 size() const;
  RectTransform* rectTransform() const;
  // False for a canvas nested inside another UI tree (it lays out as a plain rect).
  bool isRoot() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};
