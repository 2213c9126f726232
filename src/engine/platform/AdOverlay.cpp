#include "engine/platform/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Graphics.h"

namespace {
// Over the interface (100), under the toasts (1000).
constexpr int kAdOverlayPriority = 900;
// Divides the short side of the screen to give pixels per dp.
constexpr float kPhoneShortSideDp = 360.0f;

// Also serves as the dark text colour on the gold badge and button.
const Color kBackdrop = Color::hex(0x0b1330);
const Color kPanel = Color::hex(0x14213d);
const Color kBlue = Color::hex(0x2d7ff9);
const Color kRed = Color::hex(0xe63946);
const Color kGold = Color::hex(0xffd166);

// The full-screen advert's tagline: its middle as a share of the screen's height, and
// its letters' height as a share of the screen's short side.
constexpr float kTaglineAt = 0.71f;
constexpr float kTaglineSize = 0.045f;
// How far above its feet a figure's sword tip reaches, in figure heights.
constexpr float kSwordTipHeight = 1.1f;

// A stick figure with a sword, standing at foot, height h, facing right or left.
void figure(ShapeBatch& b, Vector2 foot, float h, Color body, bool facingLeft) {
  // Mirrors the horizontal offsets only, so one set of proportions serves both directions.
  float s = facingLeft ? -1.0f : 1.0f;
  // Every measure is a fraction of h. The sword tip ends 1.1 h above the foot and 0.65 h to the
  // side, so callers must leave room beyond h itself.
  float w = h * 0.06f;
  Vector2 hip = foot + Vector2{0, h * 0.45f};
  Vector2 neck = foot + Vector2{0, h * 0.8f};
  b.capsule(hip, foot + Vector2{-h * 0.15f * s, 0}, w, body);
  b.capsule(hip, foot + Vector2{h * 0.15f * s, 0}, w, body);
  b.capsule(hip, neck, w * 1.4f, body);
  b.circle(neck + Vector2{0, h * 0.11f}, h * 0.1f, body);
  Vector2 hand = neck + Vector2{h * 0.3f * s, -h * 0.05f};
  b.capsule(neck, hand, w, body);
  b.line(hand, hand + Vector2{h * 0.35f * s, h * 0.35f}, w * 0.8f, Color::hex(0xd9dde4));
}

void drawBanner(DrawBackend& backend, const AdScreenLayout& layout, const DesktopAdSdk::BannerAd& banner) {
  auto [lo, hi] = layout.bannerRect(banner.size, banner.position);
  bool rectangle = banner.size.height >= 200;
  ShapeBatch b;
  b.rect(lo, hi, kPanel);
  b.rect(lo, {hi.x, lo.y + 3}, kBlue);
  float h = hi.y - lo.y;
  if (rectangle) {
    figure(b, {lo.x + (hi.x - lo.x) * 0.3f, lo.y + h * 0.18f}, h * 0.5f, kBlue, false);
    figure(b, {lo.x + (hi.x - lo.x) * 0.7f, lo.y + h * 0.18f}, h * 0.5f, kRed, true);
  } else {
    figure(b, {lo.x + h * 0.6f, lo.y + h * 0.1f}, h * 0.8f, kBlue, false);
  }
  // The "Ad" badge is banner-sized on every format: scaled to a rectangle's height it
  // covered the title.
  const float badge = rectangle ? h * 0.2f : h;
  b.rect({hi.x - badge * 0.45f, hi.y - badge * 0.3f}, {hi.x, hi.y}, kGold);
  backend.drawTriangles(b.vertices());
  backend.drawText("Ad", {hi.x - badge * 0.225f, hi.y - badge * 0.15f}, badge * 0.22f, kBackdrop, TextAlign::Center);
  if (rectangle) {
    backend.drawText("STICK FIGHT", {(lo.x + hi.x) / 2, hi.y - h * 0.16f}, h * 0.13f, Color::white(), TextAlign::Center);
    backend.drawText("Play free now", {(lo.x + hi.x) / 2, lo.y + h * 0.09f}, h * 0.08f, kGold, TextAlign::Center);
  } else {
    // The line shrinks to fit between the figure and the badge: on a narrow or 4:3 screen the
    // banner is as tall as on a wide one but shorter.
    const std::string line = "STICK FIGHT  -  ragdoll duels, play free";
    const float left = lo.x + h * 1.4f, room = hi.x - badge * 0.5f - left;
    float textHeight = h * 0.36f;
    const float width = backend.measureText(line, textHeight).x;
    if (width > room && width > 0) textHeight *= room / width;
    backend.drawText(line, {left, (lo.y + hi.y) / 2}, textHeight, Color::white(), TextAlign::Left);
  }
}

void drawFullScreen(DrawBackend& backend, const AdScreenLayout& layout, const DesktopAdSdk::FullScreenAd& ad) {
  Vector2 s = layout.screen;
  float u = std::min(s.x, s.y);
  ShapeBatch b;
  b.rect({0, 0}, s, kBackdrop);
  b.rect({0, 0}, {s.x, s.y * 0.22f}, kPanel);
  // The raised swords reach 1.1 figure heights above the feet: the figures are no taller
  // than leaves their tips a gap under the tagline, whatever the screen's shape.
  const float ground = s.y * 0.22f;
  const float taglineBottom = s.y * kTaglineAt - u * kTaglineSize * 0.6f;
  const float h = std::min(u * 0.45f, (taglineBottom - u * 0.04f - ground) / kSwordTipHeight);
  figure(b, {s.x * 0.3f, ground}, h, kBlue, false);
  figure(b, {s.x * 0.7f, ground}, h, kRed, true);
  Vector2 play{s.x * 0.5f, s.y * 0.11f};
  b.roundedRect(play - Vector2{u * 0.22f, u * 0.06f}, play + Vector2{u * 0.22f, u * 0.06f}, u * 0.05f, kGold);
  Vector2 c = layout.closeButtonCentre();
  float r = layout.closeButtonRadius();
  if (ad.closeButtonShown) {
    b.circle(c, r, Color(1, 1, 1, 0.9f));
    float d = r * 0.45f;
    b.line(c - Vector2{d, d}, c + Vector2{d, d}, r * 0.18f, kBackdrop);
    b.line(c + Vector2{-d, d}, c + Vector2{d, -d}, r * 0.18f, kBackdrop);
  }
  backend.drawTriangles(b.vertices());
  backend.drawText("STICK FIGHT", {s.x * 0.5f, s.y * 0.82f}, u * 0.13f, Color::white(), TextAlign::Center);
  backend.drawText("Ragdoll duels. Twenty weapons. Free.", {s.x * 0.5f, s.y * kTaglineAt}, u * kTaglineSize, kGold,
                   TextAlign::Center);
  backend.drawText("PLAY NOW", play, u * 0.05f, kBackdrop, TextAlign::Center);
  std::string corner = "Ad";
  if (ad.kind == DesktopAdSdk::Kind::Rewarded)
    corner = ad.rewardSecondsLeft > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.rewardSecondsLeft)))
                                      : "Reward earned";
  backend.drawText(corner, {u * 0.05f, s.y - u * 0.06f}, u * 0.045f, Color::white(), TextAlign::Left);
}
}  // namespace

// A 1080x2340 screen gives 3, so a 50 dp banner is 150 px high. Rotating the screen gives the same
// scale.
float AdScreenLayout::dpScale() const { return std::min(screen.x, screen.y) / kPhoneShortSideDp; }

std::pair<Vector2, Vector2> AdScreenLayout::bannerRect(AdSize size, AdPosition position) const {
  float k = dpScale();
  // The full-width marker is not a real width and must not be scaled. Other widths are capped at
  // the screen: 320 dp at scale 3 is 960 px.
  float w = size.width == AdSize::kFullWidth ? screen.x : std::min(screen.x, size.width * k);
  float h = size.height * k;
  // Starts centred on both axes; each case overrides only the axes it pins. With the origin at the
  // bottom, the top edge is screen.y - h.
  float x = (screen.x - w) / 2, y = (screen.y - h) / 2;
  switch (position) {
    case AdPosition::Top: y = screen.y - h; break;
    case AdPosition::Bottom: y = 0; break;
    case AdPosition::TopLeft: x = 0; y = screen.y - h; break;
    case AdPosition::TopRight: x = screen.x - w; y = screen.y - h; break;
    case AdPosition::BottomLeft: x = 0; y = 0; break;
    case AdPosition::BottomRight: x = screen.x - w; y = 0; break;
    case AdPosition::Center: break;
  }
  return {{x, y}, {x + w, y + h}};
}

// The 14 px floor takes over when the short side is under about 311 px.
float AdScreenLayout::closeButtonRadius() const { return std::max(14.0f, std::min(screen.x, screen.y) * 0.045f); }

Vector2 AdScreenLayout::closeButtonCentre() const {
  float r = closeButtonRadius();
  // An inset of 1.6 radii leaves a gap of 0.6 radius between the circle and the screen edges.
  return {screen.x - r * 1.6f, screen.y - r * 1.6f};
}

bool AdScreenLayout::onCloseButton(Vector2 point) const {
  // The touch area is 30% larger than the drawn circle.
  return Vector2::distance(point, closeButtonCentre()) <= closeButtonRadius() * 1.3f;
}

int installAdOverlay(Graphics& graphics, Input& input, std::shared_ptr<DesktopAdSdk> sdk) {
  // The filter shares ownership of the SDK but holds input by reference, so input must outlive it.
  input.setPointerFilter([sdk, &input](const PointerEvent& e) {
    if (!sdk->fullScreenAd()) return false;
    AdScreenLayout layout{input.screenSize()};
    // Only a release acts. One that comes before the close delay is over changes nothing, yet is
    // still swallowed below.
    if (e.type == PointerEvent::Type::Up && layout.onCloseButton(e.position)) sdk->pressClose();
    return true;
  });
  return graphics.addOverlay(
      [sdk](DrawBackend& backend) {
        if (!backend.drawsPixels()) return;
        AdScreenLayout layout{backend.size()};
        // Banners go first so that a full-screen advert covers them.
        for (auto& banner : sdk->visibleBanners()) drawBanner(backend, layout, banner);
        if (auto ad = sdk->fullScreenAd()) drawFullScreen(backend, layout, *ad);
      },
      kAdOverlayPriority);
}
