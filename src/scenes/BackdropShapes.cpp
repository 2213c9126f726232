/*
 * Cuts flat backdrop shapes into pieces so that little is painted twice. A row of discs becomes
 * one solid box, less the parts something else hides, plus thin strips that follow the rounded
 * edge above and below it. discRowArt looks for a row made earlier from equal arguments and has
 * addDiscRow draw one only when there is none. Finished rows stay in a static list, under a mutex,
 * for the life of the process.
 */
#include "scenes/BackdropShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

#include "engine/render/DrawBackend.h"

// Each hole is cut from the pieces the holes before it left, so holes may overlap. A box
// (0,0)-(10,10) with a hole (4,4)-(6,6) gives (0,0)-(4,10), (6,0)-(10,10), (4,0)-(6,4) and
// (4,6)-(6,10).
std::vector<Box> boxWithoutHoles(Box box, const std::vector<Box>& holes) {
  std::vector<Box> pieces{box};
  for (auto [hlo, hhi] : holes) {
    std::vector<Box> left;
    for (auto [a, b] : pieces) {
      if (hlo.x >= b.x || hhi.x <= a.x || hlo.y >= b.y || hhi.y <= a.y) {
        left.push_back({a, b});
        continue;
      }
      // Whole-height pieces beside the hole, then what is above and below it.
      if (a.x < hlo.x) left.push_back({a, {hlo.x, b.y}});
      if (b.x > hhi.x) left.push_back({{hhi.x, a.y}, b});
      float x0 = std::max(a.x, hlo.x), x1 = std::min(b.x, hhi.x);
      if (a.y < hlo.y) left.push_back({{x0, a.y}, {x1, hlo.y}});
      if (b.y > hhi.y) left.push_back({{x0, hhi.y}, {x1, b.y}});
    }
    pieces = std::move(left);
  }
  return pieces;
}

namespace {
// One box must hold all of inner: a shape covered only by two boxes together counts as visible and
// is drawn.
bool inside(Box inner, const std::vector<Box>& boxes) {
  for (auto [lo, hi] : boxes)
    if (inner.first.x >= lo.x && inner.first.y >= lo.y && inner.second.x <= hi.x && inner.second.y <= hi.y) return true;
  return false;
}
}  // namespace

std::vector<Box> addDiscRow(Sprite& art, const std::vector<Vector2>& discs, float lineY, Color colour,
                            const std::vector<Box>& hidden) {
  if (discs.empty()) return {};
  auto height = [&](float x) {  // half the row's height at x
    float e = 0;
    for (Vector2 d : discs)
      if (std::abs(x - d.x) < d.y) e = std::max(e, std::sqrt(d.y * d.y - (x - d.x) * (x - d.x)));
    return e;
  };
  // The outline's corners: each disc's as a circle of it would have them at the closest
  // zoom (48 pixels a unit), and the points where two discs' edges cross.
  std::vector<float> xs;
  for (Vector2 d : discs) {
    int n = ShapeBatch::segmentsFor(d.y * 48) / 2;
    for (int j = 0; j <= n; ++j) xs.push_back(d.x + d.y * std::cos(kPi * static_cast<float>(j) / static_cast<float>(n)));
    // Solves for the x where both edges are equally high: radius 2 at x 0 and radius 1 at x 2 give
    // (4 - 1 + 4) / 4 = 1.75. Taking only discs further right handles a pair once and avoids
    // dividing by zero.
    for (Vector2 o : discs)
      if (o.x > d.x) xs.push_back((d.y * d.y - o.y * o.y + o.x * o.x - d.x * d.x) / (2 * (o.x - d.x)));
  }
  const float left = discs.front().x - discs.front().y, right = discs.back().x + discs.back().y;
  std::sort(xs.begin(), xs.end());
  xs.erase(std::remove_if(xs.begin(), xs.end(), [&](float x) { return x < left || x > right; }), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return b - a < 1e-4f; }), xs.end());
  // Between the end discs' centres the row is solid at least this far either side of its
  // line (the outline is straight between corners, so its lowest point is a corner).
  const float x0 = discs.front().x, x1 = discs.back().x;
  std::vector<float> heights(xs.size());
  for (size_t k = 0; k < xs.size(); ++k) heights[k] = height(xs[k]);
  float solid = std::numeric_limits<float>::max();
  for (size_t k = 0; k < xs.size(); ++k)
    if (xs[k] >= x0 && xs[k] <= x1) solid = std::min(solid, heights[k]);
  // No corner need fall between the end centres, as can happen with a single disc, where x0 equals
  // x1. There is no box then, and the strips draw the whole shape from the line outwards.
  if (solid == std::numeric_limits<float>::max()) solid = 0;
  const Box core{{x0, lineY - solid}, {x1, lineY + solid}};
  if (solid > 0)
    for (auto [a, b] : boxWithoutHoles(core, hidden)) art.rect(a, b, colour);
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    float xa = xs[k], xb = xs[k + 1], ea = heights[k], eb = heights[k + 1];
    if (ea <= 0 && eb <= 0) continue;
    const float from = xa >= x0 && xb <= x1 ? solid : 0;  // the strips start where the box ends
    for (float side : {1.0f, -1.0f}) {
      // The taller end bounds the slanted edge, so the test below covers the whole strip.
      float y0 = lineY + side * from, y1 = lineY + side * std::max(ea, eb);
      if (inside({{xa, std::min(y0, y1)}, {xb, std::max(y0, y1)}}, hidden)) continue;
      art.polygon({{xa, y0}, {xb, y0}, {xb, lineY + side * eb}, {xa, lineY + side * ea}}, colour);
    }
  }
  return solid > 0 ? std::vector<Box>{core} : std::vector<Box>{};
}

namespace {
bool same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
bool same(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Vector2 p, Vector2 q) { return same(p, q); });
}
bool same(const std::vector<Box>& a, const std::vector<Box>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Box& p, const Box& q) { return same(p.first, q.first) && same(p.second, q.second); });
}
}  // namespace

DiscRowArt discRowArt(const std::string& name, const std::vector<Vector2>& discs, float lineY, Color colour,
                      const std::vector<Box>& hidden) {
  struct Made {
    std::string name;
    std::vector<Vector2> discs;
    float lineY;
    Color colour;
    std::vector<Box> hidden;
    DiscRowArt art;
  };
  static std::mutex lock;
  static std::vector<Made> made;
  // Held while the row is drawn too, so two threads asking for the same row cannot both make it.
  // The result is copied out, as a later push_back may move the entries.
  std::lock_guard<std::mutex> hold(lock);
  for (const Made& m : made)
    if (m.name == name && m.lineY == lineY && m.colour.r == colour.r && m.colour.g == colour.g &&
        m.colour.b == colour.b && m.colour.a == colour.a && same(m.discs, discs) && same(m.hidden, hidden))
      return m.art;
  Sprite art(name);
  std::vector<Box> solid = addDiscRow(art, discs, lineY, colour, hidden);
  made.push_back({name, discs, lineY, colour, hidden, {std::make_shared<const Sprite>(std::move(art)), std::move(solid)}});
  return made.back().art;
}
