/*
 * Plays a recorded fight by turning real time into recorded frames. Real seconds times the speed
 * build up as a debt in owed_, and advance() pays it off in whole frames through the replayer.
 * control() turns keys and presses into pause, speed and jumps, and a jump drops the debt. The
 * replayer can only run forward or start over, so a jump back replays from the first frame. draw()
 * is called as an overlay and leaves behind the label and clock widths from which timeline()
 * places the bar for both drawing and clicking.
 */
#include "app/ReplayViewer.h"

#include <algorithm>
#include <cstdio>

#include "app/GameApp.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace {
constexpr int kOverlayPriority = 900;  // over the interface, under notes
constexpr int kMostFramesPerShow = 32;
constexpr double kMostOwedSeconds = 0.25;
constexpr float kStripHeight = 64;
constexpr float kClockMargin = 16;  // from the right edge to the clock

// Minutes, then seconds padded to four characters: 65 gives "1:05.0" and 75.5 gives "1:15.5".
std::string clock(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%04.1f", static_cast<int>(seconds) / 60,
                seconds - 60 * (static_cast<int>(seconds) / 60));
  return text;
}
}  // namespace

// The overlay's callback holds this object's address, so the destructor has to remove it.
ReplayViewer::ReplayViewer(World& world, FightTape tape) : world_(world), replayer_(std::move(tape)) {
  seconds_ = replayer_.seconds();
  replayer_.start(world_);
  overlay_ = world_.graphics().addOverlay([this](DrawBackend& backend) { draw(backend); }, kOverlayPriority);
}

ReplayViewer::~ReplayViewer() {
  world_.graphics().removeOverlay(overlay_);
  world_.graphics().setSuspended(false);
}

// Until the first draw both measured widths are 0 and the screen's share decides the left end: on
// a screen 1000 wide it is min(230, 200) = 200.
ReplayViewer::Bar ReplayViewer::timeline(Vector2 screen) const {
  constexpr float kGap = 24;  // between the labels and the bar
  return {std::max(std::min(230.0f, screen.x * 0.2f), labelEnd_ + kGap),
          std::min(screen.x - std::min(190.0f, screen.x * 0.16f), screen.x - kClockMargin - clockWidth_ - kGap),
          kStripHeight / 2};
}

void ReplayViewer::control(Input& controls) {
  controls.beginFrame();
  // Taken before the finished check, so presses made after the end are still removed from this
  // input.
  const std::vector<PointerEvent> presses = controls.takePointerEvents();
  if (finished()) return;
  if (controls.keyPressedThisFrame(Key::Space) || controls.keyPressedThisFrame(Key::P)) paused_ = !paused_;
  const int fastest = static_cast<int>(std::size(kSpeeds)) - 1;
  if (controls.keyPressedThisFrame(Key::Right) || controls.keyPressedThisFrame(Key::Up))
    speedIndex_ = std::min(fastest, speedIndex_ + 1);
  if (controls.keyPressedThisFrame(Key::Left) || controls.keyPressedThisFrame(Key::Down))
    speedIndex_ = std::max(0, speedIndex_ - 1);
  if (controls.keyPressedThisFrame(Key::Escape)) seek(seconds_);
  const Bar bar = timeline(controls.screenSize());
  for (const PointerEvent& e : presses) {
    if (e.type != PointerEvent::Type::Down || std::abs(e.position.y - bar.y) > kStripHeight / 2) continue;
    // The 12 units of slack take in the knob, radius 11, at either end; the clamp below turns such
    // a press into exactly the start or the end.
    if (e.position.x < bar.x0 - 12 || e.position.x > bar.x1 + 12) continue;
    seek(std::clamp((e.position.x - bar.x0) / (bar.x1 - bar.x0), 0.0f, 1.0f) * seconds_);
  }
}

void ReplayViewer::seek(double seconds) {
  if (seconds < replayer_.secondsPlayed()) replayer_.start(world_);
  runUnseen(seconds);
  owed_ = 0;
}

// Stops before the frame that would pass the target: with frames of 0.02 s and a target of 0.05 it
// ends at 0.04. The 1e-9 keeps rounding in the summed times from dropping a frame that ends right
// on the target.
void ReplayViewer::runUnseen(double untilSeconds) {
  AudioSystem& audio = world_.audio();
  const bool wasMuted = audio.muted();
  audio.setMuted(true);
  world_.graphics().setSuspended(true);
  // SIGTERM ends a long jump too.
  while (!stopRequested() && !replayer_.finished() &&
         replayer_.secondsPlayed() + replayer_.nextFrameSeconds() <= untilSeconds + 1e-9)
    replayer_.runFrame(world_);
  world_.graphics().setSuspended(false);
  audio.setMuted(wasMuted);
  // The frames above ran with drawing suspended, so the state reached is drawn here once.
  world_.graphics().render();
}

void ReplayViewer::advance(double realSeconds) {
  if (finished()) return;
  if (paused_) {
    world_.graphics().render();
    return;
  }
  // The cap keeps a long stall from being caught up in a rush: at x4 at most 1 recorded second is
  // owed, at x0.25 at most 0.25.
  owed_ = std::min(owed_ + realSeconds * speed(), kMostOwedSeconds * std::max(1.0, speed()));
  int due = 0;
  double sum = 0;
  // Only counts the frames that fit, so the loop below knows which one is last. Debt beyond the
  // frame limit stays for the next call.
  for (size_t f = replayer_.frame(); f < replayer_.frames() && due < kMostFramesPerShow; ++f) {
    const double next = replayer_.tape().frameSeconds[f];
    if (sum + next > owed_ + 1e-9) break;
    sum += next;
    ++due;
  }
  // Usual in slow motion: at x0.25, with shows and recorded frames both 1/60 s long, a frame falls
  // due on every fourth call.
  if (due == 0) {
    world_.graphics().render();
    return;
  }
  owed_ -= sum;
  for (int i = 0; i < due; ++i) {
    // Only the last due frame is drawn; the ones before it step the fight unseen but, unlike in a
    // jump, are not muted.
    world_.graphics().setSuspended(i + 1 < due);
    replayer_.runFrame(world_);
  }
  world_.graphics().setSuspended(false);
}

void ReplayViewer::draw(DrawBackend& backend) {
  if (!backend.drawsPixels() || finished()) return;
  const Vector2 screen = backend.size();
  char speedText[32];
  std::snprintf(speedText, sizeof speedText, "REPLAY  x%g", speed());
  const std::string label = paused_ ? "REPLAY  PAUSED" : speedText;
  constexpr float kLabelX = 50, kLabelHeight = 24;
  // The bar keeps clear of the widest of the labels, so it does not move as they change.
  labelEnd_ = kLabelX + std::max(backend.measureText("REPLAY  PAUSED", kLabelHeight).x,
                                 backend.measureText("REPLAY  x0.25", kLabelHeight).x);
  const std::string clockText = clock(replayer_.secondsPlayed()) + " / " + clock(seconds_);
  constexpr float kClockHeight = 22;
  // Measured with the full length on both sides rather than the running time, so the bar's right
  // end stays still as the clock counts.
  clockWidth_ = backend.measureText(clock(seconds_) + " / " + clock(seconds_), kClockHeight).x;
  const Bar bar = timeline(screen);
  // A tape of no length counts as done, which avoids dividing by zero.
  const float done = seconds_ > 0 ? static_cast<float>(replayer_.secondsPlayed() / seconds_) : 1.0f;
  const float knob = bar.x0 + (bar.x1 - bar.x0) * std::clamp(done, 0.0f, 1.0f);
  ShapeBatch b;
  b.rect({0, 0}, {screen.x, kStripHeight}, Color(0.03f, 0.04f, 0.07f, 0.82f));
  b.roundedRect({bar.x0, bar.y - 5}, {bar.x1, bar.y + 5}, 5, Color(1, 1, 1, 0.22f));
  b.roundedRect({bar.x0, bar.y - 5}, {knob, bar.y + 5}, 5, Color::hex(0xffd23f));
  b.circle({knob, bar.y}, 11, Color::white());
  // The pause or play sign before the speed.
  const Vector2 sign{28, bar.y};
  if (paused_) {
    b.rect({sign.x - 9, sign.y - 12}, {sign.x - 3, sign.y + 12}, Color::white());
    b.rect({sign.x + 3, sign.y - 12}, {sign.x + 9, sign.y + 12}, Color::white());
  } else {
    b.triangle({sign.x - 8, sign.y - 12}, {sign.x - 8, sign.y + 12}, {sign.x + 11, sign.y}, Color::white());
  }
  backend.drawTriangles(b.vertices());
  backend.drawText(label, {kLabelX, bar.y}, kLabelHeight, Color::white(), TextAlign::Left);
  backend.drawText(clockText, {screen.x - kClockMargin, bar.y}, kClockHeight, Color::white(), TextAlign::Right);
  backend.drawText("Space pause   Left/Right slower/faster   click the bar to jump   Esc to the result",
                   {screen.x / 2, kStripHeight + 16}, 17, Color(1, 1, 1, 0.75f), TextAlign::Center);
}
