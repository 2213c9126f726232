#pragma once
// Draws the desktop ad network's adverts in the window (banner views at their anchors, a
// full-screen advert over everything but toasts) and hands the presses on a full-screen
// advert to it, so the game under it gets none. The adverts are house adverts for the game
// itself, drawn from shapes.
#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/platform/MobileAdsSdk.h"

class DesktopAdSdk;
class Graphics;
class Input;

// Where the adverts sit on a screen of this size (pixels, origin bottom-left).
struct AdScreenLayout {
  Vector2 screen;
  // Pixels per density-independent pixel: a 360 dp short side, as on a phone.
  float dpScale() const;
  // The lower-left and upper-right corners of a banner view.
  std::pair<Vector2, Vector2> bannerRect(AdSize size, AdPosition position) const;
  Vector2 closeButtonCentre() const;
  float closeButtonRadius() const;
  bool onCloseButton(Vector2 point) const;
};

// Installs the overlay and the pointer filter. Returns the overlay's id.
int installAdOverlay(Graphics& graphics, Input& input, std::shared_ptr<DesktopAdSdk> sdk);
