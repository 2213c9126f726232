/*
 * Plays the banner as one timeline of slam, hold and leave, measured by elapsed_ in unscaled time.
 * onEnable() lets place() choose a spot, and apply() then turns elapsed_ into scale, alpha and
 * position on that and each later update(). At the end update() deactivates the object, so
 * activating it again replays the whole run. place() compares the spots with the subject in screen
 * pixels, and the spot and directions it stores stay fixed until the next opening.
 */
#include "match/KnockOutBanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "match/HitFeedback.h"

namespace {
// Boxes that merely touch count as apart. Both sides are tested because two negative gaps would
// multiply into a positive area.
float overlapArea(const UiRect& a, const UiRect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// An inactive object cuts off its whole branch, while one on another layer is just left out and
// its children are still visited.
void collectPoints(const Transform* t, unsigned layers, std::vector<Vector2>& out) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (layers & (1u << t->gameObject()->layer())) out.push_back(t->position().xy());
  for (const Transform* child : t->children()) collectPoints(child, layers, out);
}
}  // namespace

// The strict comparison keeps the earlier spot on a tie, so list order is preference: covers of
// 300, 0 and 0 give index 1. An empty list also returns 0, so place() makes sure there is at least
// one spot.
int KnockOutBanner::chooseSpot(const std::vector<UiRect>& letters, const UiRect& subject,
                               const std::vector<UiRect>& keepClear) {
  int best = -1;
  float bestCover = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
    const bool blocked = std::any_of(keepClear.begin(), keepClear.end(),
                                     [&](const UiRect& r) { return overlapArea(letters[i], r) > 0; });
    if (blocked) continue;
    const float cover = overlapArea(letters[i], subject);
    if (cover < bestCover) best = i, bestCover = cover;
  }
  return std::max(best, 0);  // every spot blocked: the favourite
}

UiRect KnockOutBanner::subjectRect() const {
  if (!camera || !subject) return {};
  std::vector<Vector2> points;
  // The parts only: a ragdoll's root stays where it was made while its bodies move.
  for (const Transform* part : subject->transform()->children()) collectPoints(part, subjectLayers, points);
  if (points.empty()) return {};
  const CameraView view = camera->view(world().input().screenSize());
  // The corners start inside out, so the first point sets both.
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  for (Vector2 p : points) {
    const Vector2 s = view.worldToScreen(p);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  const float pad = subjectMargin * view.pixelsPerUnit();
  return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void KnockOutBanner::place() {
  auto* rect = getComponent<RectTransform>();
  if (!rect) return;
  // Without configured spots the resting position becomes the one choice. It has to be read before
  // apply() shifts the rect.
  if (spots.empty()) spots.push_back(rect->anchoredPosition);
  // Screen centres of the spots follow from where the rect stands now, at rest scale.
  transform()->setLocalScale({1, 1, 1});
  const UiLayout layout = rect->layout();
  const Vector2 here = rect->screenRect().center();
  const Vector2 half{glyphSize.x * layout.scale.x * 0.5f, glyphSize.y * layout.scale.y * 0.5f};
  std::vector<UiRect> boxes;
  for (Vector2 s : spots) {
    // Offsets between spots are in layout units: 100 units at a layout scale of 0.5 move the box
    // 50 pixels.
    const Vector2 d = s - rect->anchoredPosition;
    const Vector2 c = here + Vector2{d.x * layout.scale.x, d.y * layout.scale.y};
    boxes.push_back({c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y});
  }
  std::vector<UiRect> clear;
  for (RectTransform* r : keepClear)
    if (r && r->gameObject()->activeInHierarchy()) clear.push_back(r->screenRect());
  const UiRect who = subjectRect();
  const int i = chooseSpot(boxes, who, clear);
  spot_ = spots[i];
  leaveDirection_ = who.height > 0 && boxes[i].center().y < who.center().y ? -1.0f : 1.0f;
  growAway_ = {};
  if (who.height > 0 || who.width > 0) {
    const UiRect& b = boxes[i];
    const Vector2 d = b.center() - who.center();
    // Beside the subject (no shared columns): away sideways; else above or below it.
    const bool beside = b.x >= who.x + who.width || b.x + b.width <= who.x;
    const bool stacked = b.y >= who.y + who.height || b.y + b.height <= who.y;
    // For a diagonal placement this compares the distances measured in half letter sizes,
    // cross-multiplied to avoid dividing. With halves 225 by 87.5 and d of (300, 100), 26250 beats
    // 22500 and the letters grow sideways.
    if (beside && (!stacked || std::abs(d.x) * half.y > std::abs(d.y) * half.x))
      growAway_ = {d.x < 0 ? -1.0f : 1.0f, 0};
    else
      growAway_ = {0, d.y < 0 ? -1.0f : 1.0f};
  }
}

// place() comes first because apply() positions from spot_, and applying here keeps the letters
// from showing a frame at rest size.
void KnockOutBanner::onEnable() {
  place();
  elapsed_ = 0;
  landed_ = false;
  if (source && sound) source->playOneShot(sound);
  apply();
}

void KnockOutBanner::update() {
  elapsed_ += world().time().unscaledDeltaTime;
  apply();
  if (elapsed_ >= slamSeconds + holdSeconds + leaveSeconds) gameObject()->setActive(false);
}

void KnockOutBanner::apply() {
  Transform* t = transform();
  float scale = 1, alpha = 1, rise = 0;
  if (elapsed_ < slamSeconds) {
    const float k = evaluateEase(Ease::QuadIn, elapsed_ / std::max(slamSeconds, 1e-3f));
    // Halfway through the slam k is 0.25, so a fromScale of 2.8 has come down to 2.35.
    scale = fromScale + (1 - fromScale) * k;
    alpha = k;
  } else {
    // The flag gives one kick per showing, even when a long frame jumps past the end of the slam.
    if (!landed_) {
      landed_ = true;
      if (feedback) feedback->knockOut();
    }
    // Negative while the letters hold, so that time falls to the settle branch below.
    const float leave = (elapsed_ - slamSeconds - holdSeconds) / std::max(leaveSeconds, 1e-3f);
    if (leave > 0) {
      const float k = std::min(leave, 1.0f);
      alpha = 1 - k;
      rise = 160 * evaluateEase(Ease::QuadIn, k);
      scale = 1 - 0.25f * k;
    } else {
      // A small settle after the landing.
      const float s = (elapsed_ - slamSeconds) / 0.15f;
      scale = s < 1 ? 1 + 0.08f * (1 - s) : 1;
    }
  }
  t->setLocalScale({scale, scale, 1});
  // Bigger than at rest, the letters keep the edge facing the subject where it rests.
  const float grown = std::max(scale - 1, 0.0f);
  // Half the extra size moves the centre: at scale 2.8 a 450 wide label shifts 405, leaving its
  // near edge 225 from the spot, as at rest.
  const Vector2 away{growAway_.x * grown * glyphSize.x * 0.5f, growAway_.y * grown * glyphSize.y * 0.5f};
  if (auto* rect = getComponent<RectTransform>())
    rect->setAnchoredPosition(spot_ + away + Vector2{0, rise * leaveDirection_});
  if (label) label->color.a = alpha;
}

void KnockOutBanner::onCloned(const CloneMap& map) {
  map.remap(label);
  map.remap(source);
  map.remap(feedback);
  map.remap(subject);
  map.remap(camera);
  // Taken by reference so the remapped pointer is written back into the list.
  for (RectTransform*& r : keepClear) map.remap(r);
}
