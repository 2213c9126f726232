/*
 * Checks that a shell gives way to a blast object at the shell's position, either after thirty
 * steps or on contact, and that the step count starts afresh when the shell is switched on again.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/appTimeOrCol.h"

namespace {

class appTimeOrColTest : public ::testing::Test {
 protected:
  World world;
  GameObject* shell = nullptr;
  GameObject* blast = nullptr;
  appTimeOrCol* swapper = nullptr;

  void SetUp() override {
    blast = world.createObject("blast");
    blast->setActive(false);
    shell = world.createObject("shell");
    shell->transform()->setPosition({3, 4, 0});
    swapper = shell->addComponent<appTimeOrCol>();
    swapper->ObjectApparaitre = blast;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
};

TEST_F(appTimeOrColTest, SwapsAfterExactlyThirtySteps) {
  // Running 29 steps and then 1 pins the swap to the thirtieth: a step early or late fails.
  steps(29);
  EXPECT_TRUE(shell->activeSelf());
  EXPECT_FALSE(blast->activeSelf());
  steps(1);
  EXPECT_FALSE(shell->activeSelf());
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_THAT(blast->transform()->position().xy(), Near(Vector2(3, 4), 1e-6f));

  // Switched on again, it counts from zero.
  blast->setActive(false);
  shell->setActive(true);
  steps(29);
  EXPECT_TRUE(shell->activeSelf());
  steps(1);
  EXPECT_FALSE(shell->activeSelf());
}

TEST_F(appTimeOrColTest, ContactSwapsAtOnceWhereItHappens) {
  auto* body = shell->addComponent<Rigidbody>();
  body->setGravityScale(0);
  body->setVelocity({0, -20});
  shell->addComponent<CircleCollider>()->setRadius(0.2f);
  GameObject* ground = world.createObject("ground");
  ground->addComponent<BoxCollider>()->setSize({10, 1});
  ground->transform()->setPosition({3, 2, 0});
  // At 20 units per second the shell moves 0.4 a step. It touches after falling 1.3, from y = 4 to
  // 2.7, its radius above the floor's top at 2.5, so ten steps are enough and far short of the
  // timed swap.
  steps(10);
  EXPECT_FALSE(shell->activeSelf());
  EXPECT_TRUE(blast->activeSelf());
  Vector3 at = blast->transform()->position();
  EXPECT_NEAR(at.x, 3, 1e-3f);
  EXPECT_LT(at.y, 3);
  EXPECT_GT(at.y, 2);
  EXPECT_EQ(swapper->time, 0);
}

}  // namespace
