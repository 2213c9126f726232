/*
 * Redraws one sprite's shapes into another in their original order, sending each point through the
 * frame's mapping and multiplying each colour by its tint. Both entry points end in the same loop;
 * a null box there means no clipping. With a box, polygons and rectangles are cut to it, while
 * round shapes are kept whole or dropped. Radii and widths bypass the mapping and are only
 * multiplied by the frame's scale, so a caller that enlarges through the mapping must set the
 * scale to match.
 */
#include "scenes/SpriteStamp.h"

#include <algorithm>

namespace {

Color tinted(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

bool inside(Vector2 p, Vector2 lo, Vector2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// Cuts a convex or concave polygon to an axis-aligned box, one edge of the box at a time.
std::vector<Vector2> clipToBox(std::vector<Vector2> poly, Vector2 lo, Vector2 hi) {
  struct Edge {
    int axis;
    float at;
    bool keepAbove;
  };
  if (poly.size() < 3) return {};
  for (Edge e : {Edge{0, lo.x, true}, Edge{0, hi.x, false}, Edge{1, lo.y, true}, Edge{1, hi.y, false}}) {
    auto coord = [&](Vector2 p) { return e.axis == 0 ? p.x : p.y; };
    auto in = [&](Vector2 p) { return e.keepAbove ? coord(p) >= e.at : coord(p) <= e.at; };
    // Most shapes lie wholly on one side of an edge: the cut would give them back
    // unchanged, or nothing.
    const size_t kept = static_cast<size_t>(std::count_if(poly.begin(), poly.end(), in));
    if (kept == poly.size()) continue;
    if (kept == 0) return {};
    std::vector<Vector2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
      if (in(a)) out.push_back(a);
      // A crossing means the two ends lie on different sides, so their coordinates differ and the
      // division cannot be by zero. From x = 2 to x = 6 with the edge at 3, t is 0.25.
      if (in(a) != in(b)) {
        const float t = (e.at - coord(a)) / (coord(b) - coord(a));
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      }
    }
    poly = std::move(out);
    if (poly.size() < 3) return {};
  }
  return poly;
}

// The box corners come as a pair, both set or both null: only lo is tested before both are read.
void stamp(Sprite& into, const Sprite& from, const StampFrame& f, const Vector2* lo, const Vector2* hi) {
  std::vector<Vector2> pts;  // kept from shape to shape
  for (const ShapePrimitive& shape : from.shapes()) {
    const Color colour = tinted(shape.color, f.tint);
    pts.clear();
    for (Vector2 p : shape.points) pts.push_back(f.at(p));
    using Kind = ShapePrimitive::Kind;
    const bool round = shape.kind == Kind::Circle || shape.kind == Kind::Ring || shape.kind == Kind::Line ||
                       shape.kind == Kind::Capsule;
    if (lo && round) {
      // Whole or not at all, so the picture's bounds stay the box.
      const float reach = (shape.kind == Kind::Line ? shape.width / 2 : shape.radius) * f.scale;
      // Shrinking the box by the reach lets the points alone decide. With reach 1 and a box from 0
      // to 10, they must lie within 1 to 9.
      const Vector2 margin{reach, reach};
      bool whole = true;
      for (Vector2 p : pts) whole = whole && inside(p, *lo + margin, *hi - margin);
      if (!whole) continue;
    }
    switch (shape.kind) {
      case Kind::Circle: into.circle(pts[0], shape.radius * f.scale, colour); break;
      case Kind::Ring: into.ring(pts[0], shape.radius * f.scale, shape.width * f.scale, colour); break;
      case Kind::Line: into.line(pts[0], pts[1], shape.width * f.scale, colour); break;
      case Kind::Capsule: into.capsule(pts[0], pts[1], shape.radius * f.scale, colour); break;
      case Kind::Rect:
      case Kind::RoundedRect:
      case Kind::Polygon: {
        // A rotated rectangle is a polygon of its corners.
        std::vector<Vector2> poly;
        if (shape.kind == Kind::Polygon) {
          poly = pts;
        } else {
          const Vector2 a = shape.points[0], b = shape.points[1];
          poly = {pts[0], f.at({b.x, a.y}), pts[1], f.at({a.x, b.y})};
          // The first side still runs along an axis, which a quarter turn also satisfies. Any
          // other angle goes on as a polygon, without rounded corners.
          const bool square = poly[0].y == poly[1].y || poly[0].x == poly[1].x;
          if (square && !lo) {
            // A mapping that mirrors or turns can swap the corners, so the lowest and highest are
            // picked again.
            const Vector2 mn{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y)};
            const Vector2 mx{std::max(pts[0].x, pts[1].x), std::max(pts[0].y, pts[1].y)};
            if (shape.kind == Kind::Rect)
              into.rect(mn, mx, colour);
            else
              into.roundedRect(mn, mx, shape.radius * f.scale, colour);
            break;
          }
        }
        if (lo) poly = clipToBox(std::move(poly), *lo, *hi);
        if (poly.size() >= 3) into.polygon(std::move(poly), colour);
        break;
      }
    }
  }
}

}  // namespace

void stampSprite(Sprite& into, const Sprite& from, const StampFrame& frame) { stamp(into, from, frame, nullptr, nullptr); }

void stampSpriteClipped(Sprite& into, const Sprite& from, const StampFrame& frame, Vector2 boxMin, Vector2 boxMax) {
  stamp(into, from, frame, &boxMin, &boxMax);
}
