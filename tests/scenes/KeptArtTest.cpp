// Art drawn once per set of arguments and shared after that.
#include "scenes/KeptArt.h"

#include <gtest/gtest.h>

#include "scenes/StickFigureArt.h"
#include "scenes/WeaponArt.h"

namespace {

// Goes up only when the drawing function really runs, so a request answered from the kept art
// leaves it unchanged.
int draws = 0;
SpriteRef dot(float radius, Color colour) {
  // The radius and colour after the lambda are what tell one drawing from another. Whatever the
  // lambda draws with must be listed there too, or different dots would share one sprite.
  return keptArt([&] {
    ++draws;
    return std::make_shared<const Sprite>(Sprite("dot").circle({0, 0}, radius, colour));
  }, radius, colour);
}

TEST(KeptArtTest, TheSameArgumentsShareOneDrawingAndOthersAreDrawnAgain) {
  draws = 0;
  const SpriteRef a = dot(0.5f, Color::white());
  EXPECT_EQ(dot(0.5f, Color::white()), a);
  EXPECT_EQ(draws, 1);
  const SpriteRef b = dot(0.5f, Color(1, 0, 0, 1));
  const SpriteRef c = dot(0.25f, Color::white());
  EXPECT_NE(b, a);
  EXPECT_NE(c, a);
  // Four requests but three distinct radius and colour pairs: the repeated white 0.5 added no
  // drawing.
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(c->shapes()[0].radius, 0.25f);
  EXPECT_EQ(b->shapes()[0].color.g, 0);

  // The game's own art: each side's bullets, one drawing each.
  EXPECT_EQ(Art::bullet(Color::hex(0x2d7ff9)), Art::bullet(Color::hex(0x2d7ff9)));
  EXPECT_NE(Art::bullet(Color::hex(0x2d7ff9)), Art::bullet(Color::hex(0xf0433a)));
  EXPECT_EQ(Art::limb(1, 0.2f, Color::white(), Color::black()), Art::limb(1, 0.2f, Color::white(), Color::black()));
  // One differing argument, 1 against 1.2, is enough for a separate drawing.
  EXPECT_NE(Art::limb(1, 0.2f, Color::white(), Color::black()), Art::limb(1.2f, 0.2f, Color::white(), Color::black()));
}

}  // namespace
