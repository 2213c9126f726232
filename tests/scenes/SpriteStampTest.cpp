// Art copied into a picture cut to a box: what lies inside comes through untouched, what
// crosses an edge is cut there, and what lies beyond an edge is left out.
#include "scenes/SpriteStamp.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteStampTest, AClippedStampKeepsWhatIsInsideCutsWhatCrossesAndDropsWhatIsBeyond) {
  const Vector2 lo{-10, -5}, hi{10, 5};
  const std::vector<Vector2> inside = {{-2, -1}, {3, -1}, {1, 4}};
  const std::vector<Vector2> onEdge = {{-10, -5}, {-6, -5}, {-10, -1}};  // touches two edges, keeps its points
  const std::vector<Vector2> across = {{8, -2}, {14, -2}, {14, 2}, {8, 2}};
  Sprite from("art");
  from.polygon(inside, Color::white())
      .polygon(onEdge, Color::white())
      .polygon(across, Color::white())
      .polygon({{-20, 0}, {-12, 0}, {-16, 3}}, Color::white())   // left of the box
      .polygon({{0, 6}, {2, 6}, {1, 9}}, Color::white())         // above it
      .polygon({{11, -8}, {13, -8}, {12, -6}}, Color::white());  // beyond two edges at once
  Sprite into("picture");
  stampSpriteClipped(into, from, {[](Vector2 p) { return p; }, 1}, lo, hi);

  ASSERT_EQ(into.shapes().size(), 3u);
  auto same = [](const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  EXPECT_TRUE(same(into.shapes()[0].points, inside));
  EXPECT_TRUE(same(into.shapes()[1].points, onEdge));
  const auto& cut = into.shapes()[2].points;
  ASSERT_EQ(cut.size(), 4u);
  for (Vector2 p : cut) {
    EXPECT_GE(p.x, 8);
    EXPECT_LE(p.x, hi.x);
  }
  EXPECT_EQ(into.boundsMax().x, hi.x);
  EXPECT_EQ(into.shapes()[2].triangles.size(), 6u);
}

}  // namespace
