/*
 * hit() adds a burst and, unless the blow is a clash, a flash, then passes the strength on to the
 * camera shake, the fight tempo and the sound source. update() ages both lists by deltaTime and
 * drops what has run out; draw() works out a burst's look from its stored values and age. A flash
 * lives in the struck renderer's own colour, so this component has to bring that alpha back to 0
 * itself.
 */
#include "match/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SpriteRenderer.h"
#include "match/FightTempo.h"

HitFeedback* HitFeedback::instance = nullptr;

namespace {
// A swing this fast (m/s) is a full-strength blow.
constexpr float kFullSpeed = 16;
constexpr float kFirmest = 0.3f;
constexpr int kMostBursts = 12;
}  // namespace

void HitFeedback::awake() { instance = this; }

// The check keeps a newer instance in place if it woke before this one went. Renderers may outlive
// this component, and a flash left on them would no longer fade.
void HitFeedback::onDestroy() {
  if (instance == this) instance = nullptr;
  for (Flash& f : flashes_)
    if (SpriteRenderer* r = f.renderer.get()) r->flash.a = 0;
}

// Speed 8 gives 0.5. Speed 2 gives 0.125, raised to 0.3 if the blow took health.
float HitFeedback::strengthOf(float speed, bool tookHealth) {
  float s = std::clamp(speed / kFullSpeed, 0.0f, 1.0f);
  return tookHealth ? std::max(s, kFirmest) : s;
}

void HitFeedback::hit(GameObject* struck, Vector2 point, float strength, bool clash) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  ++count_;
  if (struck && !clash)
    if (auto* renderer = struck->getComponent<SpriteRenderer>()) {
      // One entry per renderer: with two, the older would run out first and write 0 over the newer
      // one's fade.
      auto same = std::find_if(flashes_.begin(), flashes_.end(),
                               [renderer](const Flash& f) { return f.renderer.get() == renderer; });
      if (same == flashes_.end()) same = flashes_.insert(flashes_.end(), Flash{ComponentRef<SpriteRenderer>(renderer), 0});
      same->left = flashSeconds;
      renderer->flash = Color(1, 1, 1, 0.85f);
    }
  // New bursts go to the back, so the front one is the oldest and makes room.
  if (static_cast<int>(bursts_.size()) >= kMostBursts) bursts_.erase(bursts_.begin());
  // The golden angle spreads successive bursts' rays without any random draw.
  bursts_.push_back({point, 0, strength, std::fmod(137.5f * static_cast<float>(count_), 360.0f), clash});
  if (shake) shake->kick(shakePerStrength * strength);
  FightTempo::shared().blow(strength);
  // Volume climbs from 0.45 at heavyFrom to 1 at full strength: with heavyFrom 0.55, strength
  // 0.775 plays at 0.725.
  if (source && heavyClip && strength >= heavyFrom)
    source->playOneShot(heavyClip, 0.45f + 0.55f * (strength - heavyFrom) / (1 - heavyFrom));
}

void HitFeedback::knockOut() {
  if (shake) shake->kick(1);
}

float HitFeedback::burstReach(int i) const {
  const Burst& b = bursts_.at(i);
  const float t = std::min(1.0f, b.age / burstSeconds);
  return burstRadius * (0.35f + 0.65f * b.strength) * (0.4f + 0.6f * std::sqrt(t));
}

void HitFeedback::update() {
  const float dt = world().time().deltaTime;
  for (Flash& f : flashes_) {
    f.left -= dt;
    if (SpriteRenderer* r = f.renderer.get()) r->flash.a = f.left > 0 ? 0.85f * f.left / flashSeconds : 0;
  }
  // Runs after the loop above, which has already written alpha 0 for expired flashes.
  flashes_.erase(std::remove_if(flashes_.begin(), flashes_.end(),
                                [](const Flash& f) { return f.left <= 0 || !f.renderer; }),
                 flashes_.end());
  for (Burst& b : bursts_) b.age += dt;
  bursts_.erase(std::remove_if(bursts_.begin(), bursts_.end(), [this](const Burst& b) { return b.age >= burstSeconds; }),
                bursts_.end());
}

void HitFeedback::draw(WorldDrawContext& context) {
  if (bursts_.empty()) return;
  const CameraView& view = context.view();
  const float ppu = view.pixelsPerUnit();
  ShapeBatch& batch = context.batch();
  for (int i = 0; i < static_cast<int>(bursts_.size()); ++i) {
    const Burst& b = bursts_[i];
    const float t = std::min(1.0f, b.age / burstSeconds);
    const float fade = 1 - t;
    const float reach = burstReach(i) * ppu;
    const Vector2 c = view.worldToScreen(b.at);
    const Color hot = b.clash ? Color(0.85f, 0.95f, 1, fade) : Color(1, 0.93f, 0.55f, fade);
    // Rays that shoot out and thin; more of them for a harder blow.
    const int rays = 5 + static_cast<int>(b.strength * 5);
    const float width = std::max(1.5f, (0.05f + 0.09f * b.strength) * ppu * fade);
    for (int k = 0; k < rays; ++k) {
      const float a = b.turn + 360.0f * static_cast<float>(k) / static_cast<float>(rays);
      const Vector2 dir = Vector2{1, 0}.rotated(a);
      // The inner end moves from 25% to 70% of the reach, so rays shorten as they fly out.
      const float inner = reach * (0.25f + 0.45f * t);
      batch.line(c + dir * inner, c + dir * reach, width, hot);
    }
    // The white core that pops at the contact and shrinks away.
    batch.circle(c, reach * 0.3f * fade, Color(1, 1, 1, 0.9f * fade));
    if (b.strength > 0.5f) batch.ring(c, reach * 0.9f, std::max(1.0f, 0.04f * ppu * fade), hot.withAlpha(0.6f * fade));
  }
}
