// Backdrop art cut to what shows: the same picture with each pixel filled once.
#include "scenes/BackdropShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool inBox(Vector2 p, const Box& b) { return p.x > b.first.x && p.x < b.second.x && p.y > b.first.y && p.y < b.second.y; }

// How many of the art's triangles cover p (tessellated as a 48 pixels a unit screen would).
int coverage(const Sprite& art, Vector2 p) {
  ShapeBatch batch;
  art.draw(batch, [](Vector2 q) { return q; }, 48, Color::white());
  const auto& v = batch.vertices();
  int n = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    auto side = [&](Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    float s0 = side(v[i].position, v[i + 1].position), s1 = side(v[i + 1].position, v[i + 2].position),
          s2 = side(v[i + 2].position, v[i].position);
    if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) ++n;
  }
  return n;
}

TEST(BackdropShapesTest, ABoxWithoutItsHolesIsCoveredOnceOutsideThemAndNotInside) {
  const Box box{{-10, -4}, {10, 4}};
  const std::vector<Box> holes = {{{-3, -6}, {2, 1}}, {{6, 2}, {14, 9}}, {{-8, -3}, {-6, 3}}, {{20, 20}, {30, 30}}};
  auto pieces = boxWithoutHoles(box, holes);
  for (float x = -11.05f; x < 11; x += 0.37f)
    for (float y = -5.03f; y < 5; y += 0.29f) {
      Vector2 p{x, y};
      int covered = 0;
      for (const Box& b : pieces) covered += inBox(p, b);
      bool hole = false;
      for (const Box& h : holes) hole = hole || inBox(p, h);
      EXPECT_EQ(covered, inBox(p, box) && !hole ? 1 : 0) << x << ", " << y;
    }
}

// The row draws the union of its discs, each point once at most, away from the hidden
// boxes; the solid box it returns lies inside the union.
TEST(BackdropShapesTest, ADiscRowFillsTheUnionOfItsDiscsOnceButWhereHidden) {
  const std::vector<Vector2> discs = {{-15, 6.5f}, {-7.5f, 7.8f}, {0, 9.1f}, {7.5f, 6.5f}, {15, 7.8f}};
  const float line = -7.5f;
  const std::vector<Box> hidden = {{{-9, -25}, {9, -5.5f}}};
  Sprite art("row");
  auto solid = addDiscRow(art, discs, line, Color::white(), hidden);
  ASSERT_EQ(solid.size(), 1u);
  int drawn = 0;
  for (float x = -24.03f; x < 24; x += 0.23f)
    for (float y = -18.01f; y < 3; y += 0.19f) {
      Vector2 p{x, y};
      bool inUnion = false, nearEdge = false;
      for (Vector2 d : discs) {
        float r = std::hypot(x - d.x, y - line);
        inUnion = inUnion || r < d.y;
        nearEdge = nearEdge || std::abs(r - d.y) < 0.02f;  // within a pixel of the rim
      }
      if (nearEdge) continue;
      if (inUnion && inBox(p, solid[0]) == false && inBox(p, hidden[0])) continue;  // left to what hides it
      int n = coverage(art, p);
      EXPECT_LE(n, 1) << x << ", " << y;
      if (!inBox(p, hidden[0])) {
        EXPECT_EQ(n > 0, inUnion) << x << ", " << y;
      }
      if (inBox(p, solid[0])) {
        EXPECT_TRUE(inUnion) << x << ", " << y;
      }
      drawn += n;
    }
  EXPECT_GT(drawn, 0);
}

// A row made once is shared by every later build that asks for the same row, and it is
// the row addDiscRow draws; another set of hidden boxes is another row.
TEST(BackdropShapesTest, ARowIsMadeOncePerArgumentsAndIsTheRowDrawnAnew) {
  const std::vector<Vector2> discs = {{-9, 5}, {0, 6.5f}, {9, 5}};
  const std::vector<Box> hidden = {{{-4, -20}, {4, -6}}};
  const DiscRowArt first = discRowArt("row", discs, -7.5f, Color::white(), hidden);
  const DiscRowArt again = discRowArt("row", discs, -7.5f, Color::white(), hidden);
  EXPECT_EQ(again.art, first.art);
  Sprite fresh("row");
  const std::vector<Box> solid = addDiscRow(fresh, discs, -7.5f, Color::white(), hidden);
  ASSERT_EQ(first.solid.size(), solid.size());
  ASSERT_EQ(first.art->shapes().size(), fresh.shapes().size());
  for (size_t i = 0; i < fresh.shapes().size(); ++i) {
    EXPECT_EQ(first.art->shapes()[i].points.size(), fresh.shapes()[i].points.size());
    EXPECT_EQ(first.art->shapes()[i].points[0].x, fresh.shapes()[i].points[0].x);
  }
  EXPECT_EQ(first.art->name(), "row");
  const DiscRowArt open = discRowArt("row", discs, -7.5f, Color::white(), {});
  EXPECT_NE(open.art, first.art);
  EXPECT_GT(open.art->shapes().size(), first.art->shapes().size());  // nothing of it is left out
}

}  // namespace
