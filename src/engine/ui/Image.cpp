#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
void pushTriangle(std::vector<Vertex>& out, Vertex a, Vertex b, Vertex c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vertex lerpVertex(const Vertex& a, const Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t, Color::lerp(a.color, b.color, t)};
}

// Keeps the part of a convex polygon where side(p) >= 0.
std::vector<Vertex> clipHalfPlane(const std::vector<Vertex>& poly, Vector2 centre, Vector2 normalFrom, bool rightSide) {
  auto side = [&](Vector2 p) {
    float c = cross(normalFrom, p - centre);
    return rightSide ? -c : c;
  };
  std::vector<Vertex> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex& a = poly[i];
    const Vertex& b = poly[(i + 1) % poly.size()];
    float sa = side(a.position), sb = side(b.position);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) out.push_back(lerpVertex(a, b, sa / (sa - sb)));
  }
  return out;
}

// Direction at an angle in degrees clockwise from straight up.
Vector2 clockFromTop(float degrees) {
  float r = degrees * kDegToRad;
  return {std::sin(r), std::cos(r)};
}

// The triangles of `in` that fall in the wedge from the top, clockwise, covering
// fraction of a full turn about centre. The wedge is cut into quarter turns so each
// piece is convex.
void clipRadial(const std::vector<Vertex>& in, Vector2 centre, float fraction, std::vector<Vertex>& out) {
  float total = fraction * 360.0f;
  for (float from = 0; from < total; from += 90.0f) {
    float to = std::min(total, from + 90.0f);
    Vector2 d0 = clockFromTop(from), d1 = clockFromTop(to);
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
      std::vector<Vertex> poly{in[i], in[i + 1], in[i + 2]};
      poly = clipHalfPlane(poly, centre, d0, true);   // clockwise of the start
      if (poly.size() < 3) continue;
      poly = clipHalfPlane(poly, centre, d1, false);  // anticlockwise of the end
      for (size_t k = 1; k + 1 < poly.size(); ++k) pushTriangle(out, poly[0], poly[k], poly[k + 1]);
    }
  }
}
}  // namespace

void Image::draw(UiPainter& painter) const {
  Color c = drawColor();
  RectTransform* rt = rectTransform();
  if (!rt || c.a <= 0) return;
  float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0) return;

  UiRect r = rt->screenRect();
  if (r.width <= 0 || r.height <= 0) return;
  ShapeBatch partial;
  ShapeBatch& target = fill >= 1 ? painter.shapes() : partial;

  if (!sprite) {
    Vector2 a = r.min(), b = r.max();
    auto& v = target.vertices();
    pushTriangle(v, {a, c}, {{a.x, b.y}, c}, {b, c});
    pushTriangle(v, {a, c}, {b, c}, {{b.x, a.y}, c});
  } else {
    Vector2 bmin = sprite->boundsMin(), bsize = sprite->boundsMax() - bmin;
    if (bsize.x <= 0 && bsize.y <= 0) return;
    // A flat sprite (a horizontal line, say) scales by its one real extent.
    float sx = bsize.x > 0 ? r.width / bsize.x : 0;
    float sy = bsize.y > 0 ? r.height / bsize.y : 0;
    if (sx == 0) sx = sy;
    if (sy == 0) sy = sx;
    if (preserveAspect) sx = sy = std::min(sx, sy);
    Vector2 offset = r.min() + (r.size() - Vector2{bsize.x * sx, bsize.y * sy}) * 0.5f;
    auto toScreen = [&](Vector2 p) { return offset + Vector2{(p.x - bmin.x) * sx, (p.y - bmin.y) * sy}; };
    sprite->draw(target, toScreen, std::min(sx, sy), c);
  }
  if (fill < 1) clipRadial(partial.vertices(), r.center(), fill, painter.shapes().vertices());
}
