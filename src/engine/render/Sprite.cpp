#include "engine/render/Sprite.h"

#include <algorithm>
#include <limits>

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
  Vector2 m{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (auto& s : shapes_)
    for (Vector2 p : s.points) m = {std::min(m.x, p.x - reach(s)), std::min(m.y, p.y - reach(s))};
  return m;
}

Vector2 Sprite::boundsMax() const {
  if (shapes_.empty()) return {};
  Vector2 m{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (auto& s : shapes_)
    for (Vector2 p : s.points) m = {std::max(m.x, p.x + reach(s)), std::max(m.y, p.y + reach(s))};
  return m;
}

void Sprite::draw(ShapeBatch& batch, const std::function<Vector2(Vector2)>& toScreen, float pixelsPerUnit,
                  Color tint) const {
  if (!(pixelsPerUnit > 0)) return;
  // Tessellate in sprite units scaled to pixels, so curves get segments by their size on
  // screen, then send every vertex through toScreen (which may rotate, mirror or stretch).
  const float k = pixelsPerUnit, inv = 1.0f / pixelsPerUnit;
  for (const ShapePrimitive& s : shapes_) {
    const auto& p = s.points;
    Color c = multiply(s.color, tint);
    if (c.a <= 0) continue;
    size_t start = batch.vertices().size();
    switch (s.kind) {
      case ShapePrimitive::Kind::Circle:
        if (!p.empty()) batch.circle(p[0] * k, s.radius * k, c);
        break;
      case ShapePrimitive::Kind::Ring:
        if (!p.empty()) batch.ring(p[0] * k, s.radius * k, s.width * k, c);
        break;
      case ShapePrimitive::Kind::Polygon: {
        if (p.size() < 3) break;
        for (size_t i = 1; i + 1 < p.size(); ++i) batch.triangle(p[0] * k, p[i] * k, p[i + 1] * k, c);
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
    for (size_t i = start; i < v.size(); ++i) v[i].position = toScreen(v[i].position * inv);
  }
}
