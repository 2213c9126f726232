/*
 * Checks how a foot touching tagged ground drives a hop and tops up a steering allowance. The
 * fixture builds a floor, a foot just above it, a separate body to be lifted and a steering
 * component. Landing is read from the foot's haut flag, the hop from the lifted body's rise per
 * step, and the allowance from ColTime.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/PlayerDirection.h"
#include "fighter/Pied.h"

namespace {

// A foot dropped a hair onto a surface; the hop lifts a separate weightless body so the
// foot itself stays in contact.
class PiedTest : public ::testing::Test {
 protected:
  World world;
  GameObject* ground = nullptr;
  Collider* groundCollider = nullptr;
  GameObject* footObject = nullptr;
  Collider* footCollider = nullptr;
  Pied* foot = nullptr;
  Rigidbody* lifted = nullptr;
  PlayerDirection* steer = nullptr;

  void SetUp() override {
    Log::setEcho(false);
    ground = world.createObject("ground");
    auto* box = ground->addComponent<BoxCollider>();
    box->setSize({20, 1});
    groundCollider = box;
    ground->transform()->setPosition({0, -0.5f, 0});

    footObject = world.createObject("foot");
    // The floor's top is at y = 0 and the radius is 0.25, so the gap is 0.02.
    footObject->transform()->setPosition({0, 0.27f, 0});
    footObject->addComponent<Rigidbody>();
    auto* circle = footObject->addComponent<CircleCollider>();
    circle->setRadius(0.25f);
    footCollider = circle;

    GameObject* torso = world.createObject("torso");
    torso->transform()->setPosition({0, 50, 0});
    lifted = torso->addComponent<Rigidbody>();
    lifted->setGravityScale(0);

    steer = world.createObject("bout")->addComponent<PlayerDirection>();
    steer->notInGamePlay = true;

    foot = footObject->addComponent<Pied>();
    foot->rg = lifted;
    foot->DirectionJoueur = steer;
    foot->puissanceJump = 2;
  }

  // Runs until the foot lands; false if it never does.
  bool land() {
    // Fifty frames of 0.02 s give the foot one second. The loop stops in the frame where haut
    // turns true, so later steps belong to the caller.
    for (int i = 0; i < 50; ++i) {
      world.runFrame(0.02f);
      if (foot->haut) return true;
    }
    return false;
  }
  float liftOfOneStep() {
    float before = lifted->position().y;
    world.runFrame(0.02f);
    return lifted->position().y - before;
  }
};

TEST_F(PiedTest, LandingHopsAtTheSurfacesSpeedAndRefillsUpwardSteering) {
  struct Case {
    const char* tag;
    float speed;
  };
  for (const Case& c : {Case{"sol", 2 + 5.5f}, Case{"rebond", 25}}) {
    ground->setTag(c.tag);
    footObject->transform()->setPosition({0, 0.27f, 0});
    lifted->setPosition({0, 50});
    // Without this reset land() would return on the first frame with the previous case's flag
    // still set.
    foot->haut = false;
    ASSERT_TRUE(land()) << c.tag;
    EXPECT_EQ(steer->ColTime, 100) << c.tag;
    EXPECT_EQ(foot->jump.y, c.speed) << c.tag;
    // Two equal steps, 7.5 * 0.02 = 0.15 for sol and 0.5 for rebond, show that the speed is held.
    EXPECT_NEAR(liftOfOneStep(), c.speed * 0.02f, 1e-4f) << c.tag;
    EXPECT_NEAR(liftOfOneStep(), c.speed * 0.02f, 1e-4f) << c.tag;
  }
}

TEST_F(PiedTest, OtherSurfacesDoNotHop) {
  ground->setTag("mur");
  EXPECT_FALSE(land());
  // The contact did happen, so the missing hop comes from the tag and not from a foot that missed
  // the floor.
  EXPECT_TRUE(footCollider->isTouching(groundCollider));
  EXPECT_EQ(steer->ColTime, 0);
}

TEST_F(PiedTest, HopEndsAfterAHundredStepsEvenOnALastingContact) {
  ground->setTag("sol");
  ASSERT_TRUE(land());
  for (int i = 0; i < 100; ++i) world.runFrame(0.02f);
  EXPECT_TRUE(foot->haut);
  EXPECT_GT(liftOfOneStep(), 0.1f);  // the 101st step still lifts, then the hop is over
  EXPECT_FALSE(foot->haut);
  EXPECT_TRUE(footCollider->isTouching(groundCollider));
  EXPECT_NEAR(liftOfOneStep(), 0, 1e-5f);
}

TEST_F(PiedTest, LeavingTheGroundEndsTheHopAndRefillsUpwardSteering) {
  ground->setTag("sol");
  ASSERT_TRUE(land());
  for (int i = 0; i < 30; ++i) world.runFrame(0.02f);
  // ColTime must first drop below 100, or the refill on leaving could not be told from the one on
  // landing.
  ASSERT_LT(steer->ColTime, 100);
  footObject->transform()->setPosition({0, 5, 0});
  world.runFrame(0.02f);
  EXPECT_FALSE(foot->haut);
  EXPECT_EQ(steer->ColTime, 100);
}

}  // namespace
