/*
 * Builds sprites as lists of shape primitives and turns them into coloured triangles. The chaining
 * helpers append one primitive each; polygon() also cuts its outline into triangles there and
 * then, so draw() can reuse them every frame. draw() adds each visible shape to the batch at pixel
 * scale, then rewrites the new vertices through the caller's mapping. Shapes go out in list order,
 * which withOutline() relies on when it puts the rim before the art.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
ShapePrimitive make(ShapePrimitive::Kind kind, std::vector<Vector2> points, float radius, float width, Color color) {
  ShapePrimitive p;
  p.kind = kind;
  p.points = std::move(points);
  p.radius = radius;
  p.width = width;
  p.color = color;
  return p;
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Twice the signed area of triangle a, b, c: positive for a counter-clockwise turn with y up, zero
// when the points are in line. For (0,0), (1,0), (1,1) it gives 1.
float turn(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Index triples covering a simple outline. A fan from the first point covers only convex
// outlines: on a concave one (a bow's limb, a crescent) it fills the hollow as well. So
// convex outlines keep the fan and the others are cut into ears.
std::vector<int> triangulate(const std::vector<Vector2>& p) {
  const int n = static_cast<int>(p.size());
  std::vector<int> out;
  if (n < 3) return out;
  float area = 0;
  // The shoelace sum, twice the signed area of the outline; a counter-clockwise unit square gives
  // 2. Only its sign is used.
  for (int i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  // Multiplying each turn by this sign makes a corner that bulges outwards positive for either
  // winding, so the tests below need no second case.
  const float winding = area >= 0 ? 1.0f : -1.0f;
  bool convex = true;
  // Corners in line give 0 and still count as convex.
  for (int i = 0; i < n && convex; ++i) convex = turn(p[i], p[(i + 1) % n], p[(i + 2) % n]) * winding >= 0;
  // An outline of n points splits into n - 2 triangles, so five points need 9 indices.
  out.reserve(3 * (n - 2));
  if (convex) {  // the fan from the first point, without the ear cutter's bookkeeping
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
  }

  std::vector<int> left(n);
  std::iota(left.begin(), left.end(), 0);
  // Points on an edge count as inside, so a vertex that merely touches a candidate ear blocks it.
  auto inside = [&](Vector2 q, int a, int b, int c) {
    return turn(p[a], p[b], q) * winding >= 0 && turn(p[b], p[c], q) * winding >= 0 &&
           turn(p[c], p[a], q) * winding >= 0;
  };
  // Each pass cuts one corner off and removes its point, so the loop ends after at most n - 3
  // passes. left holds indices into p in outline order, which keeps the neighbours of a cut corner
  // adjacent.
  while (left.size() > 3) {
    const int m = static_cast<int>(left.size());
    int ear = -1;
    for (int k = 0; k < m && ear < 0; ++k) {
      int a = left[(k + m - 1) % m], b = left[k], c = left[(k + 1) % m];
      if (turn(p[a], p[b], p[c]) * winding <= 0) continue;  // a hollow or flat corner
      bool empty = true;
      for (int j : left)
        if (j != a && j != b && j != c && inside(p[j], a, b, c)) empty = false;
      if (empty) ear = k;
    }
    if (ear < 0) break;  // a crossing outline: what is left is fanned
    out.insert(out.end(), {left[(ear + m - 1) % m], left[ear], left[(ear + 1) % m]});
    left.erase(left.begin() + ear);
  }
  // After a full run three points remain and this adds the last triangle; after the break above it
  // fans whatever is left.
  for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
  return out;
}
}  // namespace

Sprite& Sprite::circle(Vector2 centre, float radius, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::Circle, {centre}, radius, 0, color));
  return *this;
}

Sprite& Sprite::ring(Vector2 centre, float radius, float thickness, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::Ring, {centre}, radius, thickness, color));
  return *this;
}

Sprite& Sprite::polygon(std::vector<Vector2> points, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::Polygon, std::move(points), 0, 0, color));
  // The argument has been moved from by now, so the stored points are read. Fewer than three
  // points give no triangles, and the shape then draws nothing.
  shapes_.back().triangles = triangulate(shapes_.back().points);
  return *this;
}

Sprite& Sprite::line(Vector2 a, Vector2 b, float width, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::Line, {a, b}, 0, width, color));
  return *this;
}

Sprite& Sprite::capsule(Vector2 a, Vector2 b, float radius, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::Capsule, {a, b}, radius, 0, color));
  return *this;
}

Sprite& Sprite::rect(Vector2 min, Vector2 max, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::Rect, {min, max}, 0, 0, color));
  return *this;
}

Sprite& Sprite::roundedRect(Vector2 min, Vector2 max, float radius, Color color) {
  shapes_.push_back(make(ShapePrimitive::Kind::RoundedRect, {min, max}, radius, 0, color));
  return *this;
}

namespace {
// How far a shape reaches beyond its points.
float reach(const ShapePrimitive& s) {
  switch (s.kind) {
    case ShapePrimitive::Kind::Circle:
    case ShapePrimitive::Kind::Ring:
    case ShapePrimitive::Kind::Capsule: return s.radius;
    case ShapePrimitive::Kind::Line: return s.width * 0.5f;
    default: return 0;
  }
}
}  // namespace

Vector2 Sprite::boundsMin() const {
  if (shapes_.empty()) return {};
  // Starts at the largest float so that the first point replaces it; an empty sprite has already
  // returned the origin.
  Vector2 m{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (auto& s : shapes_)
    for (Vector2 p : s.points) m = {std::min(m.x, p.x - reach(s)), std::min(m.y, p.y - reach(s))};
  return m;
}

Vector2 Sprite::boundsMax() const {
  if (shapes_.empty()) return {};
  // lowest() and not min(), which for a float is the smallest positive value and would be wrong
  // for a sprite lying wholly below zero.
  Vector2 m{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (auto& s : shapes_)
    for (Vector2 p : s.points) m = {std::max(m.x, p.x + reach(s)), std::max(m.y, p.y + reach(s))};
  return m;
}

void Sprite::draw(ShapeBatch& batch, const std::function<Vector2(Vector2)>& toScreen, float pixelsPerUnit,
                  Color tint, Color flash) const {
  // Written as a negation so that NaN is turned away along with zero and negative scales; zero
  // would make inv infinite.
  if (!(pixelsPerUnit > 0)) return;
  // Tessellate in sprite units scaled to pixels, so curves get segments by their size on
  // screen, then send every vertex through toScreen (which may rotate, mirror or stretch).
  const float k = pixelsPerUnit, inv = 1.0f / pixelsPerUnit;
  for (const ShapePrimitive& s : shapes_) {
    const auto& p = s.points;
    Color c = multiply(s.color, tint);
    if (c.a <= 0) continue;
    // With flash.a at 0.5, a red of 0.2 and a flash red of 1 give 0.6. The visibility test comes
    // first, so a flash cannot bring back a shape whose alpha is zero.
    if (flash.a > 0) c = Color(c.r + (flash.r - c.r) * flash.a, c.g + (flash.g - c.g) * flash.a,
                               c.b + (flash.b - c.b) * flash.a, c.a);
    // The batch may already hold vertices of other shapes in final screen pixels. Only those from
    // this index on belong to the current shape and may be mapped.
    size_t start = batch.vertices().size();
    switch (s.kind) {
      case ShapePrimitive::Kind::Circle:
        if (!p.empty()) batch.circle(p[0] * k, s.radius * k, c);
        break;
      case ShapePrimitive::Kind::Ring:
        if (!p.empty()) batch.ring(p[0] * k, s.radius * k, s.width * k, c);
        break;
      case ShapePrimitive::Kind::Polygon: {
        const auto& t = s.triangles;
        for (size_t i = 0; i + 2 < t.size(); i += 3) batch.triangle(p[t[i]] * k, p[t[i + 1]] * k, p[t[i + 2]] * k, c);
        break;
      }
      case ShapePrimitive::Kind::Line:
        if (p.size() >= 2) batch.line(p[0] * k, p[1] * k, s.width * k, c);
        break;
      case ShapePrimitive::Kind::Capsule:
        if (p.size() >= 2) batch.capsule(p[0] * k, p[1] * k, s.radius * k, c);
        break;
      case ShapePrimitive::Kind::Rect:
        if (p.size() >= 2) batch.rect(p[0] * k, p[1] * k, c);
        break;
      case ShapePrimitive::Kind::RoundedRect:
        if (p.size() >= 2) batch.roundedRect(p[0] * k, p[1] * k, s.radius * k, c);
        break;
    }
    auto& v = batch.vertices();
    // toScreen expects sprite units, so the pixel scale is undone first: at 100 pixels per unit, x
    // = 0.5 was tessellated at 50 and returns to 0.5 here.
    for (size_t i = start; i < v.size(); ++i) v[i].position = toScreen(v[i].position * inv);
  }
}

Sprite Sprite::withOutline(float width, Color color) const {
  Sprite out(name_ + "-outlined");
  // A negative width counts as 0, so the rim never shrinks inside the art.
  const float w = std::max(width, 0.0f);
  for (const ShapePrimitive& s : shapes_) {
    const auto& p = s.points;
    switch (s.kind) {
      case ShapePrimitive::Kind::Circle:
        if (!p.empty()) out.circle(p[0], s.radius + w, color);
        break;
      case ShapePrimitive::Kind::Ring:
        // Taking the radius as the outer edge, as reach() does, the rim widens both ways: radius
        // 1, thickness 0.2 and w 0.1 become 1.1 and 0.4, which moves the inner edge from 0.8 to
        // 0.7.
        if (!p.empty()) out.ring(p[0], s.radius + w, s.width + 2 * w, color);
        break;
      case ShapePrimitive::Kind::Polygon:
        if (p.size() < 3) break;
        out.polygon(p, color);
        // One capsule runs along each edge, and their round ends meet at the corners; the modulo
        // closes the outline from the last point to the first.
        for (size_t i = 0; i < p.size(); ++i) out.capsule(p[i], p[(i + 1) % p.size()], w, color);
        break;
      case ShapePrimitive::Kind::Line:
        if (p.size() >= 2) out.capsule(p[0], p[1], s.width * 0.5f + w, color);
        break;
      case ShapePrimitive::Kind::Capsule:
        if (p.size() >= 2) out.capsule(p[0], p[1], s.radius + w, color);
        break;
      case ShapePrimitive::Kind::Rect:
      case ShapePrimitive::Kind::RoundedRect:
        if (p.size() >= 2)
          out.roundedRect(p[0] - Vector2{w, w}, p[1] + Vector2{w, w},
                          (s.kind == ShapePrimitive::Kind::Rect ? 0 : s.radius) + w, color);
        break;
    }
  }
  // Copied last so that the art covers the rim. The copies bring their triangles along, so
  // polygons are not cut again.
  for (const ShapePrimitive& s : shapes_) out.shapes_.push_back(s);
  return out;
}
