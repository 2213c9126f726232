/*
 * Runs a fade on an image panel and records the alpha after each frame, then checks the recorded
 * ramp. One object goes through both directions in turn: it first clears from opaque, then is
 * switched off and on and darkens. The second half therefore relies on the first having ended at
 * zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "match/TransisionScene.h"

namespace {

struct Fade {
  World& world;
  Image* image = nullptr;
  TransisionScene* fade = nullptr;
  explicit Fade(World& w, float startAlpha, float speed) : world(w) {
    image = Ui::createPanel(Ui::createCanvas(world, "Canvas"), "Fade", Color(1, 0.5f, 0.5f, 1));
    fade = image->gameObject()->addComponent<TransisionScene>();
    fade->Transparent = startAlpha;
    fade->SpeedTrans = speed;
  }
  // The alpha after each of n frames.
  std::vector<float> run(int n) {
    std::vector<float> alphas;
    for (int i = 0; i < n; ++i) {
      world.runFrame(0.02f);
      alphas.push_back(image->color.a);
    }
    return alphas;
  }
};

// Once moving, the alpha changes by `step` each frame until it rests at `end`.
void expectRamp(const std::vector<float>& alphas, float step, float end) {
  int moving = 0;
  for (size_t i = 1; i < alphas.size(); ++i) {
    float change = alphas[i] - alphas[i - 1];
    // Frames at rest are skipped, whether before the start or after the end; the count below makes
    // sure that something moved.
    if (change == 0) continue;
    ++moving;
    // The change that lands on the end value may be a shorter step, so its size is not checked.
    if (alphas[i] != end) {
      EXPECT_NEAR(change, step, 1e-4f) << "frame " << i;
    }
  }
  EXPECT_GT(moving, 0);
  EXPECT_FLOAT_EQ(alphas.back(), end);
}

TEST(TransisionSceneTest, TheStartFadeClearsAndSwitchingItOnFadesToBlack) {
  World world;
  Fade f(world, 1, 0.05f);
  // From 1 to 0 at 0.05 a frame takes about 20 steps, so 25 frames leave a few at rest.
  std::vector<float> clearing = f.run(25);
  expectRamp(clearing, -0.05f, 0);
  EXPECT_FLOAT_EQ(clearing[0], 1);
  EXPECT_EQ(f.image->color.r, 0);  // black, whatever the image's colour was
  EXPECT_EQ(f.image->color.g, 0);
  EXPECT_FALSE(f.fade->Transition);

  f.image->gameObject()->setActive(false);
  f.image->gameObject()->setActive(true);
  EXPECT_TRUE(f.fade->Transition);
  // Eight frames change the alpha by 0.4 at most, so the pause falls in the middle of the fade.
  std::vector<float> darkening = f.run(8);
  world.time().timeScale = 0;  // a pause holds the fade
  float held = f.image->color.a;
  f.run(50);
  EXPECT_EQ(f.image->color.a, held);
  EXPECT_GT(held, 0);
  EXPECT_LT(held, 1);
  world.time().timeScale = 1;
  std::vector<float> rest = f.run(25);
  // The paused frames are left out and the two runs joined, so a jump across the pause would break
  // the ramp.
  darkening.insert(darkening.end(), rest.begin(), rest.end());
  expectRamp(darkening, 0.05f, 1);
}

}  // namespace
