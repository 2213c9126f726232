#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/Equilibre.h"

namespace {

// A weightless torso floating free, tilted before the first step.
class EquilibreTest : public ::testing::Test {
 protected:
  World world;
  Rigidbody* torso = nullptr;
  Equilibre* balance = nullptr;

  void tilt(float degrees) {
    GameObject* o = world.createObject("torso");
    torso = o->addComponent<Rigidbody>();
    torso->setGravityScale(0);
    o->addComponent<BoxCollider>()->setSize({0.5f, 1});
    balance = o->addComponent<Equilibre>();
    world.flushSpawns();
    torso->setRotation(degrees);  // the body's angle is not wrapped: 350 stays 350
  }
  float stepAndRead() {
    world.runFrame(0.02f);
    return torso->rotation();
  }
  // One step's turn at the rate worked out from a tilt.
  static float rightingTurn(float tiltDegrees) {
    return -5000 * std::sin(tiltDegrees * kDegToRad / 2) * 0.02f;
  }
};

TEST_F(EquilibreTest, FirstStepUsesTheDefaultRateThenTheTurnIsProportional) {
  // 350 (after a spin) is a tilt of -10: it turns back the short way, up to 360.
  for (float t : {30.0f, -90.0f, 350.0f, -370.0f}) {
    tilt(t);
    EXPECT_NEAR(stepAndRead(), t + 1, 1e-3f) << t;  // 50 degrees per second
    float expected = t + 1 + rightingTurn(wrapDegrees(t));
    EXPECT_NEAR(stepAndRead(), expected, 1e-2f) << t;
    world.destroy(torso->gameObject());
    world.runFrame(0.02f);
  }
}

TEST_F(EquilibreTest, StunOfAHundredKeepsTheBalanceOffForTwentyFiveSteps) {
  tilt(30);
  balance->stun = 100;
  for (int i = 1; i <= 25; ++i) ASSERT_NEAR(stepAndRead(), 30, 1e-3f) << "step " << i;
  EXPECT_LT(balance->stun, 1);
  EXPECT_NEAR(stepAndRead(), 30 + rightingTurn(30), 1e-2f);
}

TEST_F(EquilibreTest, RightingSettlesUpright) {
  tilt(-120);
  for (int i = 0; i < 300; ++i) world.runFrame(0.02f);
  EXPECT_NEAR(wrapDegrees(torso->rotation()), 0, 0.5f);
}

}  // namespace
