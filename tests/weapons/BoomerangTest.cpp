#include <gtest/gtest.h>

#include <cmath>

#include "weapons/Boomerang.h"
#include "weapons/WeaponRig.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

struct BoomerangRig : WeaponRig {
  Boomerang* boomerang = nullptr;
  Rigidbody* body = nullptr;
  GameObject* other = nullptr;

  BoomerangRig() {
    GameObject* o = weaponAt("Boomerang");
    o->setLayer(9);
    o->addComponent<BoxCollider>();
    body = o->getComponent<Rigidbody>();
    other = world.createObject("AutreBoomerang", o);
    other->setLayer(9);
    boomerang = o->addComponent<Boomerang>();
    boomerang->handling.joyStick = stick();
    boomerang->bras = hand;
    boomerang->speed = 10;
    boomerang->retrunspeed = 1;
    boomerang->BoomGrab = holdInHand(o);
    boomerang->AutreBoomerang = other;
    boomerang->PowerAbility = SoundBank::builtin().get("whoosh");
    step(WeaponControl::kWarmUpSteps + 5);
  }
  void throwIt() { flick({0.25f, 0}); }
  // Steps with the boomerang held far out, where it cannot be caught.
  void away(int n) {
    for (int i = 0; i < n; ++i) {
      body->setPosition({20, 0});
      body->setVelocity({});
      step();
    }
  }
};

class BoomerangTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    // Set after the reset, so that the reset cannot undo it.
    GameManager::OnePlayer = true;
  }
  void TearDown() override { resetProcessState(); }
};

TEST_F(BoomerangTest, ThrownFromTheHandAndCaughtOnlyAfterTwentySteps) {
  BoomerangRig r;
  ASSERT_TRUE(r.boomerang->held());
  r.throwIt();
  EXPECT_FALSE(r.boomerang->held());
  EXPECT_EQ(r.plays("whoosh"), 1);
  EXPECT_GT(r.body->velocity().x, 5);

  // Back at the hand early: not caught yet, and a press while it flies throws nothing.
  r.boomerang->PlayEffect();
  r.body->setPosition({0.5f, 0});
  r.body->setVelocity({});
  r.step(10);
  EXPECT_FALSE(r.boomerang->held());
  EXPECT_EQ(r.plays("whoosh"), 1);

  while (r.boomerang->timeToRetakeBoomerang <= 20 && !r.boomerang->held()) {
    r.body->setPosition({0.5f, 0});
    r.step();
  }
  EXPECT_TRUE(r.boomerang->held());
  EXPECT_FALSE(r.boomerang->handling.directionChosen);  // the press made in flight is dropped
  r.step(5);
  EXPECT_EQ(r.plays("whoosh"), 1);
  EXPECT_TRUE(r.boomerang->held());
}

TEST_F(BoomerangTest, PullHomeGrowsWithTheSquareOfTheDistanceAndSpeedIsCappedAtFifty) {
  BoomerangRig r;
  r.throwIt();
  r.body->setAngularVelocity(0);
  const float dt = r.world.time().fixedDeltaTime;
  // With retrunspeed at 1 the forces are 0.8, 3.2 and 12.8, four times as much for each doubling
  // of the distance. Starting each step at rest makes the new velocity the result of that one
  // pull.
  for (float d : {2.0f, 4.0f, 8.0f}) {
    r.body->setPosition({d, 0});
    r.body->setVelocity({});
    r.step();
    // force = distance x retrunspeed x distance / 5, towards the hand
    float expected = -d * d / 5 / r.body->mass() * dt;
    EXPECT_NEAR(r.body->velocity().x, expected, std::fabs(expected) * 0.05f) << d;
  }
  // A speed of 80 is well over the cap, and one step must bring it down to 50, give or take
  // rounding.
  r.body->setPosition({3, 0});
  r.body->setVelocity({80, 0});
  r.step();
  EXPECT_LE(r.body->velocity().length(), 50.01f);
}

TEST_F(BoomerangTest, HitsPassThroughForAWhileAndKickItHome) {
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    int kickAfter;  // steps from the hit to the first kick home
  };
  // A hit on a fighter delays the first kick home to step 78, a hit on a weapon only to step 38.
  const Case cases[] = {{"fighter", 11, "membre", 78}, {"weapon", 12, "arme", 38}};
  for (const Case& c : cases) {
    BoomerangRig r;
    LogCapture log;
    r.throwIt();
    GameObject* target = r.world.createObject("Target");
    target->setLayer(c.layer);
    target->setTag(c.tag);
    r.boomerang->onCollisionEnter(touching(target));
    EXPECT_EQ(r.boomerang->gameObject()->layer(), 20) << c.what;
    EXPECT_EQ(r.other->layer(), 20) << c.what;
    // Both objects stay on layer 20 for 17 steps after the hit and return to layer 9 on the 18th.
    r.away(17);
    EXPECT_EQ(r.other->layer(), 20) << c.what;
    r.away(1);
    EXPECT_EQ(r.boomerang->gameObject()->layer(), 9) << c.what;
    EXPECT_EQ(r.other->layer(), 9) << c.what;
    // Eighteen steps have passed, so this stops one short of the kick: 18 + 59 = 77 for the
    // fighter, 18 + 19 = 37 for the weapon. The next single step must log it.
    r.away(c.kickAfter - 19);
    EXPECT_EQ(log.count("BOOMERANG RETOURNE"), 0) << c.what;
    r.away(1);
    EXPECT_EQ(log.count("BOOMERANG RETOURNE"), 1) << c.what;
    r.away(38);  // not caught: kicked again 38 steps later
    EXPECT_EQ(log.count("BOOMERANG RETOURNE"), 2) << c.what;
  }
}

// Thrown the mirror way, the red fighter's boomerang spins the mirror way: the same world
// spin for both made the red one no mirror of the blue one.
TEST_F(BoomerangTest, EachSideThrowsWithTheMirrorSpin) {
  WeaponScene s(kBoomerangSlot, kBoomerangSlot);
  float spin[2];
  for (bool second : {false, true}) {
    Boomerang* boomerang = s.weapon<Boomerang>(second);
    s.step(WeaponControl::kWarmUpSteps);
    ASSERT_TRUE(boomerang->held());
    s.flick({second ? -0.25f : 0.25f, 0}, second);
    ASSERT_FALSE(boomerang->held());
    spin[second] = boomerang->rb->angularVelocity();
  }
  EXPECT_GT(std::fabs(spin[0]), 1);
  EXPECT_LT(spin[0] * spin[1], 0) << spin[0] << " against " << spin[1];
}

}  // namespace
