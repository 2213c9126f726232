#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "match/transitionInScene.h"

namespace {

TEST(transitionInSceneTest, AFlashTurnsBackShortOfFullUnlessItIsOneTime) {
  struct Case {
    bool oneTime;
    float peak;
    float end;
  };
  // 1/16 adds up exactly: the flash climbs to 0.875, the last step whose successor passes 0.9.
  for (const Case& c : {Case{false, 0.875f, 0}, Case{true, 1, 1}}) {
    SCOPED_TRACE(c.oneTime);
    World world;
    Image* image = Ui::createPanel(Ui::createCanvas(world, "Canvas"), "Flash", Color(1, 0.5f, 0.25f, 0));
    auto* flash = image->gameObject()->addComponent<transitionInScene>();
    flash->SpeedTrans = 0.0625f;
    flash->OneTime = c.oneTime;
    world.runFrame(0.02f);
    if (!c.oneTime) {
      // Only a one-time flash runs at scene start; the others wait to be switched on.
      for (int i = 0; i < 5; ++i) world.runFrame(0.02f);
      EXPECT_EQ(image->color.a, 0);
      image->gameObject()->setActive(false);
      image->gameObject()->setActive(true);
    }
    std::vector<float> alphas;
    for (int i = 0; i < 40; ++i) {
      world.runFrame(0.02f);
      alphas.push_back(image->color.a);
    }
    EXPECT_FLOAT_EQ(*std::max_element(alphas.begin(), alphas.end()), c.peak);
    EXPECT_FLOAT_EQ(alphas.back(), c.end);
    for (float a : alphas) EXPECT_NEAR(a * 16, std::round(a * 16), 1e-3f) << a;  // whole steps only
    EXPECT_EQ(image->color.r, 1);
    EXPECT_EQ(image->color.g, 0.5f);
    EXPECT_EQ(image->color.b, 0.25f);
  }
}

}  // namespace
