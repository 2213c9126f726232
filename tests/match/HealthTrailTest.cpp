/*
 * Lowers a health bar step by step and checks that the trail behind it holds the old value, drains
 * down to the bar, and jumps up at once when health returns.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "match/HealthTrail.h"
#include "match/barre.h"

namespace {

TEST(HealthTrailTest, ShowsTheHealthJustLostThenDrainsToTheBar) {
  World world;
  GameObject* root = world.createObject("PlayerBar");
  auto* bar = world.createObject("PlayerHealth", root)->addComponent<barre>();
  auto* trail = world.createObject("PlayerTrail", root)->addComponent<HealthTrail>();
  trail->bar = bar;
  trail->holdSeconds = 0.5f;
  trail->drainPerSecond = 0.5f;
  auto seconds = [&](float s) {
    // Adding 0.5 rounds to the nearest frame, since the cast alone would cut a product just under
    // a whole number.
    for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) world.runFrame(0.02f);
  };
  seconds(0.1f);
  EXPECT_FLOAT_EQ(trail->shown(), 1);

  bar->setHp(0.6f);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(trail->shown(), 1) << "holds at the health before the blow";
  EXPECT_FLOAT_EQ(trail->transform()->localScale().x, 1);
  // 0.8 s after the blow, 0.5 s of it was the hold, so about 0.3 * 0.5 = 0.15 has drained and the
  // trail stands near 0.85.
  seconds(0.4f);
  EXPECT_LT(trail->shown(), 1);
  EXPECT_GT(trail->shown(), 0.6f) << "drains, does not jump";
  // A second blow while draining holds it again from where it is.
  const float at = trail->shown();
  bar->setHp(0.5f);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(trail->shown(), at);
  seconds(2);
  EXPECT_FLOAT_EQ(trail->shown(), 0.5f) << "never below the bar";
  EXPECT_FLOAT_EQ(trail->transform()->localScale().x, 0.5f);

  // The last blow pauses the run (survival's result card): the trail still drains.
  bar->setHp(0);
  world.time().timeScale = 0;
  // Enough for the 0.5 s hold and 1 s of draining, counted in time that ignores timeScale.
  seconds(3);
  EXPECT_FLOAT_EQ(trail->shown(), 0);
  world.time().timeScale = 1;
  bar->RevivePlayer();
  seconds(0.04f);
  EXPECT_FLOAT_EQ(trail->shown(), 1) << "health coming back shows at once";
}

}  // namespace
