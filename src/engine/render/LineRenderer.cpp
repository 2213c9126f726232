/*
 * Turns a list of points into a strip of pixel-space triangles, two per segment. draw() projects
 * the points, measures the distance along them, then pushes each point out to both sides by half
 * the local width. Neighbouring segments share the two edge points of their corner, so the joins
 * stay closed. The scratch vectors are refilled on each draw and carry nothing over.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

void LineRenderer::setPosition(int index, Vector2 p) {
  if (index >= 0 && index < positionCount()) points[index] = p;
}

Vector2 LineRenderer::position(int index) const {
  return index >= 0 && index < positionCount() ? points[index] : Vector2{};
}

namespace {
Vector2 perpendicular(Vector2 v) { return {-v.y, v.x}; }
// Sharp corners would throw a mitre far out; past this it is clipped.
constexpr float kMaxMiter = 4.0f;
}  // namespace

void LineRenderer::draw(WorldDrawContext& context) {
  if (points.size() < 2 || std::max(startColor.a, endColor.a) <= 0) return;
  const CameraView& view = context.view();
  const Transform* t = transform();

  // Screen points, dropping repeats so every segment has a direction.
  screen_.clear();
  for (Vector2 p : points) {
    Vector2 s = view.worldToScreen(useWorldSpace ? p : t->transformPoint(p));
    // The limit is on the squared length, so points within 0.001 pixel of the last one kept are
    // dropped.
    if (screen_.empty() || (s - screen_.back()).lengthSquared() > 1e-6f) screen_.push_back(s);
  }
  bool closed = loop && screen_.size() > 2;
  // A loop whose last point repeats the first would otherwise close with a segment of no length.
  if (closed && (screen_.front() - screen_.back()).lengthSquared() <= 1e-6f) screen_.pop_back();
  size_t n = screen_.size();
  if (n < 2) return;

  // Width and colour follow the distance along the line.
  along_.assign(n + 1, 0.0f);
  for (size_t i = 1; i <= n; ++i) {
    if (i == n && !closed) break;
    along_[i] = along_[i - 1] + Vector2::distance(screen_[i - 1], screen_[i % n]);
  }
  float total = along_[closed ? n : n - 1];
  if (total <= 0) return;

  auto direction = [&](size_t from) { return (screen_[(from + 1) % n] - screen_[from]).normalized(); };
  auto offsetAt = [&](size_t i, float halfWidth) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vector2 in = hasPrev ? direction((i + n - 1) % n) : direction(i);
    Vector2 out = hasNext ? direction(i) : in;
    Vector2 normal = perpendicular((in + out).normalized());
    // When the line doubles straight back, in and out cancel and leave no normal, so the outgoing
    // segment's is used.
    if (normal == Vector2{}) normal = perpendicular(out);
    float cosHalf = Vector2::dot(normal, perpendicular(out));
    // Dividing by the cosine keeps the stroke's width through a bend: a right-angle corner has
    // cosHalf 0.71 and is pushed out 1.41 half widths. Testing first also avoids a division by
    // zero.
    float miter = cosHalf > 1.0f / kMaxMiter ? 1.0f / cosHalf : kMaxMiter;
    return normal * (halfWidth * miter);
  };
  float ppu = view.pixelsPerUnit();
  auto sample = [&](size_t i, float distance, Vector2& left, Vector2& right, Color& color) {
    float f = distance / total;
    float half = 0.5f * ppu * (startWidth + (endWidth - startWidth) * f);
    // On a loop the index n wraps to point 0 while the distance is the full total, so the seam is
    // sampled once with the start values and once with the end values.
    Vector2 o = offsetAt(i % n, half);
    left = screen_[i % n] + o;
    right = screen_[i % n] - o;
    color = Color::lerp(startColor, endColor, f);
  };

  auto& out = context.batch().vertices();
  size_t segments = closed ? n : n - 1;
  out.reserve(out.size() + 6 * segments);
  Vector2 l0, r0, l1, r1;
  Color c0, c1;
  sample(0, 0, l0, r0, c0);
  for (size_t i = 0; i < segments; ++i) {
    sample(i + 1, along_[i + 1], l1, r1, c1);
    // Skipped only when both ends are transparent; with one visible end the segment still fades
    // out.
    if (std::max(c0.a, c1.a) > 0) {
      out.push_back({l0, c0});
      out.push_back({l1, c1});
      out.push_back({r1, c1});
      out.push_back({l0, c0});
      out.push_back({r1, c1});
      out.push_back({r0, c0});
    }
    l0 = l1;
    r0 = r1;
    c0 = c1;
  }
}
