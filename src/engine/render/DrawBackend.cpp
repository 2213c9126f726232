/*
 * Turns shapes into a flat list of coloured triangles, and supplies a backend that draws nothing
 * but still counts frames and estimates text sizes. Every shape ends in ShapeBatch::triangle(),
 * which appends, so a batch grows until it is cleared and later shapes follow earlier ones. Round
 * shapes take their point count from segmentsFor() unless the caller gives one, and convex
 * outlines are fanned from their middle. Sizes that are zero, negative or NaN add nothing.
 */
#include "engine/render/DrawBackend.h"

#include <algorithm>
#include <cmath>

namespace {

class NullBackend : public DrawBackend {
 public:
  explicit NullBackend(Vector2 size) : size_(size) {}
  Vector2 size() const override { return size_; }
  void beginFrame(Color) override {}
  void drawTriangles(const std::vector<Vertex>&) override {}
  void drawText(const std::string&, Vector2, float, Color, TextAlign) override {}
  // A rough advance per character, so layout code sees plausible sizes without a font.
  Vector2 measureText(const std::string& text, float pixelHeight) override {
    // Three characters at height 20 measure 36 by 20; empty text measures 0 by 0.
    int glyphs = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++glyphs;  // count code points, not bytes
    return {glyphs * pixelHeight * 0.6f, text.empty() ? 0.0f : pixelHeight};
  }
  void endFrame() override { ++frames_; }
  long framesDrawn() const override { return frames_; }
  bool drawsPixels() const override { return false; }

 private:
  Vector2 size_;
  long frames_ = 0;
};

}  // namespace

void DrawBackend::drawOutlinedText(const std::string& text, Vector2 position, float pixelHeight, Color color,
                                   TextAlign align, Color rimColor, float rimWidth) {
  // Eight copies around the letters make an even rim at these widths.
  const Color rim = rimColor.withAlpha(rimColor.a * color.a);
  for (int i = 0; i < 8; ++i)
    drawText(text, position + Vector2{rimWidth, 0}.rotated(45.0f * static_cast<float>(i)), pixelHeight, rim, align);
  // Drawn last so that the letters cover the copies beneath them.
  drawText(text, position, pixelHeight, color, align);
}

namespace {

constexpr float kTwoPi = 2 * kPi;

Vector2 onCircle(Vector2 centre, float radius, float radians) {
  return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

// Triangles from a centre to each edge of a closed convex outline.
template <class PointAt>
void fan(ShapeBatch& batch, Vector2 centre, int count, PointAt pointAt, Color color) {
  Vector2 first = pointAt(0), prev = first;
  for (int i = 1; i <= count; ++i) {
    // The closing edge reuses the first point itself, so rounding cannot leave a gap in the
    // outline.
    Vector2 next = i == count ? first : pointAt(i);
    batch.triangle(centre, prev, next, color);
    prev = next;
  }
}

}  // namespace

std::unique_ptr<DrawBackend> makeNullBackend(Vector2 size) { return std::make_unique<NullBackend>(size); }

int ShapeBatch::segmentsFor(float pixelRadius) {
  constexpr float kMaxError = 0.25f;
  constexpr int kMin = 8, kMax = 128;
  // Written as a negated test so NaN lands here too; past it the acos argument stays between 0 and
  // 1.
  if (!(pixelRadius > kMaxError)) return kMin;
  // A chord spanning twice this angle strays from the arc by kMaxError at its middle. Radius 100
  // gives about 0.0707, hence 45 segments, rounded up to 48 below.
  float step = std::acos(1.0f - kMaxError / pixelRadius);  // half the angle one chord may span
  int n = static_cast<int>(std::ceil(kPi / step));
  // A multiple of four puts vertices on both axes, so extents are exact and symmetric.
  n = (n + 3) / 4 * 4;
  // Both limits are multiples of four, so clamping keeps the vertices on the axes. At the upper
  // limit, very large circles may exceed the quarter pixel error.
  return std::clamp(n, kMin, kMax);
}

void ShapeBatch::triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
  vertices_.push_back({a, color});
  vertices_.push_back({b, color});
  vertices_.push_back({c, color});
}

void ShapeBatch::circle(Vector2 centre, float radius, Color color, int segments) {
  if (!(radius > 0)) return;
  // An explicit count is raised to at least 3, the fewest that enclose an area.
  int n = segments > 0 ? std::max(3, segments) : segmentsFor(radius);
  vertices_.reserve(vertices_.size() + 3 * n);
  Vector2 prev = onCircle(centre, radius, 0);
  for (int i = 1; i <= n; ++i) {
    Vector2 next = i == n ? onCircle(centre, radius, 0) : onCircle(centre, radius, kTwoPi * i / n);
    triangle(centre, prev, next, color);
    prev = next;
  }
}

void ShapeBatch::ring(Vector2 centre, float radius, float thickness, Color color, int segments) {
  if (!(radius > 0) || !(thickness > 0)) return;
  float inner = radius - thickness;
  // A band as thick as the radius leaves no hole, so it becomes a plain disc.
  if (inner <= 0) {
    circle(centre, radius, color, segments);
    return;
  }
  int n = segments > 0 ? std::max(3, segments) : segmentsFor(radius);
  vertices_.reserve(vertices_.size() + 6 * n);
  for (int i = 0; i < n; ++i) {
    // The last segment wraps to angle 0 instead of a full turn, so its end matches the first
    // segment's start exactly. Each segment is a quad of two triangles, hence the six vertices
    // reserved.
    float a0 = kTwoPi * i / n, a1 = kTwoPi * (i + 1 == n ? 0 : i + 1) / n;
    Vector2 o0 = onCircle(centre, radius, a0), o1 = onCircle(centre, radius, a1);
    Vector2 i0 = onCircle(centre, inner, a0), i1 = onCircle(centre, inner, a1);
    triangle(o0, o1, i1, color);
    triangle(o0, i1, i0, color);
  }
}

void ShapeBatch::polygon(const std::vector<Vector2>& convexPoints, Color color) {
  size_t n = convexPoints.size();
  if (n < 3) return;
  vertices_.reserve(vertices_.size() + 3 * (n - 2));
  // Fans from the first point, which covers the shape properly only when it is convex; five points
  // give three triangles.
  for (size_t i = 1; i + 1 < n; ++i) triangle(convexPoints[0], convexPoints[i], convexPoints[i + 1], color);
}

void ShapeBatch::line(Vector2 a, Vector2 b, float width, Color color) {
  Vector2 dir = (b - a).normalized();
  if (!(width > 0) || dir == Vector2{}) return;
  // Half the width to each side, at right angles to the line.
  Vector2 n = Vector2{-dir.y, dir.x} * (width * 0.5f);
  triangle(a + n, b + n, b - n, color);
  triangle(a + n, b - n, a - n, color);
}

void ShapeBatch::capsule(Vector2 a, Vector2 b, float radius, Color color) {
  if (!(radius > 0)) return;
  Vector2 dir = (b - a).normalized();
  // With no direction between the ends, the capsule is just a circle.
  if (dir == Vector2{}) {
    circle(a, radius, color);
    return;
  }
  // One convex outline: a half circle round each end, fanned from the middle.
  int half = std::max(2, segmentsFor(radius) / 2);
  float base = std::atan2(dir.y, dir.x);
  // Each half circle includes both its end points, so half = 8 gives 18 points. The straight sides
  // are the edges joining one arc to the other.
  int count = 2 * (half + 1);
  auto point = [&](int i) {
    // Goes round b from a quarter turn before the direction to a quarter turn after it, then round
    // a for the other half, keeping the outline in one counter-clockwise loop.
    return i <= half ? onCircle(b, radius, base - kPi / 2 + kPi * i / half)
                     : onCircle(a, radius, base + kPi / 2 + kPi * (i - half - 1) / half);
  };
  fan(*this, (a + b) * 0.5f, count, point, color);
}

void ShapeBatch::rect(Vector2 min, Vector2 max, Color color) {
  if (!(max.x > min.x) || !(max.y > min.y)) return;
  triangle(min, {max.x, min.y}, max, color);
  triangle(min, max, {min.x, max.y}, color);
}

void ShapeBatch::roundedRect(Vector2 min, Vector2 max, float radius, Color color) {
  if (!(max.x > min.x) || !(max.y > min.y)) return;
  // Limited to half the shorter side so corners cannot overlap: a 100 by 20 box asked for radius
  // 30 gets 10.
  float r = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
  if (!(r > 0)) {
    rect(min, max, color);
    return;
  }
  int quarter = std::max(2, segmentsFor(r) / 4);
  // Counter-clockwise from the top right, so corner c begins its arc at c quarter turns; the order
  // must match the angles in point().
  const Vector2 corners[4] = {{max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}, {max.x - r, min.y + r}};
  auto point = [&](int i) {
    // With quarter = 2 each corner owns three points: i = 4 is corner 1, k = 1, at 135 degrees.
    int c = i / (quarter + 1), k = i % (quarter + 1);
    return onCircle(corners[c], r, kPi / 2 * c + kPi / 2 * k / quarter);
  };
  fan(*this, (min + max) * 0.5f, 4 * (quarter + 1), point, color);
}

void ShapeBatch::radialFill(Vector2 centre, float radius, float fraction, Color color) {
  if (!(radius > 0) || !(fraction > 0)) return;
  fraction = std::min(fraction, 1.0f);
  int full = segmentsFor(radius);
  // The small subtraction stops a product a hair above a whole number from adding a step; a thin
  // slice still gets one triangle.
  int steps = std::max(1, static_cast<int>(std::ceil(full * fraction - 1e-4f)));
  // Angles measured clockwise from straight up.
  auto at = [&](float clockwise) { return Vector2{centre.x + radius * std::sin(clockwise), centre.y + radius * std::cos(clockwise)}; };
  float sweep = kTwoPi * fraction;
  Vector2 prev = at(0);
  for (int i = 1; i <= steps; ++i) {
    // Steps divide the sweep evenly, so the last edge lands on the requested fraction rather than
    // on a whole segment.
    Vector2 next = at(sweep * i / steps);
    triangle(centre, prev, next, color);
    prev = next;
  }
}
