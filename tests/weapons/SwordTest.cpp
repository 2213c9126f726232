#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "fighter/Jambe.h"
#include "match/MatchTestSupport.h"
#include "weapons/Sword.h"

namespace {

const Color kBarColour(0.2f, 0.8f, 0.2f, 1);

// A sword on one fighter of the test fight, with its charge bar, jet, thrust body and
// two limbs (their own swing switched off: only what the sword hands them matters).
struct SwordRig {
  World world;
  FightScene scene{world};
  Fighter* fighter = nullptr;
  Sword* sword = nullptr;
  Rigidbody* body = nullptr;
  Jambe* limb1 = nullptr;
  Jambe* limb2 = nullptr;

  explicit SwordRig(bool secondFighter = false) {
    fighter = secondFighter ? &scene.enemy : &scene.player;
    scene.player.steering->setEnabled(false);
    scene.enemy.steering->setEnabled(false);
    GameObject* object = world.createObject("Sword");
    body = object->addComponent<Rigidbody>();
    body->setGravityScale(0);
    sword = object->addComponent<Sword>();
    sword->handling.PlayerOneOrTwo = secondFighter;
    sword->handling.joyStick = fighter->stick;
    sword->handling.DirPlayer = fighter->steering;  // the scene's value; the second fighter's is looked up
    sword->rbSword = body;
    sword->speed2 = 10;
    sword->PowerAbility = SoundBank::builtin().get("powerhit");
    auto* bar = world.createObject("SwordCharge", object)->addComponent<LineRenderer>();
    bar->setPositions({{0, 0}, {0, 0}});
    bar->startColor = kBarColour;
    sword->SwordCharge = bar;
    sword->Gaz = world.createObject("Gaz", object);
    sword->Gaz->setActive(false);
    sword->Jambe1 = world.createObject("Jambe1");
    sword->Jambe2 = world.createObject("Jambe2");
    limb1 = sword->Jambe1->addComponent<Jambe>();
    limb2 = sword->Jambe2->addComponent<Jambe>();
    limb1->setEnabled(false);
    limb2->setEnabled(false);
  }
  void step(int n = 1) { scene.frames(n); }
  void until(double seconds) {
    while (world.time().time < seconds - 1e-6) step();
  }
  void push(Vector2 v = {0.25f, 0}) {
    fighter->stick->inputVector = Vector3(v);
    fighter->stick->IsTouching = true;
  }
  void lift() {
    fighter->stick->inputVector = {};
    fighter->stick->IsTouching = false;
  }
  void flick(Vector2 v = {0.25f, 0}) {
    push(v);
    step();
    lift();
    step();
  }
  int hits() const { return scene.plays("powerhit"); }
  float barEnd() const { return sword->SwordCharge->position(1).y; }
};

class SwordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::OnePlayer = true;
  }
  void TearDown() override { resetProcessState(); }
};

TEST_F(SwordTest, BarRefillsEveryPointFourSecondsAndHoldsAtFull) {
  SwordRig s;
  struct Sample {
    double at;
    float charge;
  };
  // Calls at 0.7 s, then every 0.4 s: the tenth (4.3 s) overshoots, the eleventh sets -3.4.
  const Sample samples[] = {{0.6, 0}, {0.9, -0.35f}, {4.1, -3.15f}, {4.5, -3.5f}, {4.9, -3.4f}, {8, -3.4f}};
  for (const Sample& sample : samples) {
    s.until(sample.at);
    EXPECT_NEAR(s.sword->Propulsion, sample.charge, 1e-4f) << sample.at;
    EXPECT_EQ(s.barEnd(), s.sword->Propulsion);
  }
  EXPECT_EQ(s.sword->Propulsion, -3.4f);
}

TEST_F(SwordTest, ReleaseNeedsAFullBarAndALiftedFinger) {
  SwordRig s;
  s.until(3);
  s.flick();  // the bar is not full: the arming is spent for nothing
  EXPECT_EQ(s.hits(), 0);
  EXPECT_EQ(s.sword->RecupHit, 0);
  EXPECT_FALSE(s.sword->handling.PowerhitReady);

  s.until(5);
  s.step(2);  // no arming left: lifting again does nothing
  EXPECT_EQ(s.hits(), 0);

  s.push();
  s.step();
  s.push({0, 0});  // centred, the finger still on the stick
  s.step(5);
  EXPECT_EQ(s.hits(), 0);
  s.lift();
  s.step();
  EXPECT_EQ(s.hits(), 1);
  EXPECT_EQ(s.sword->RecupHit, 100);
  EXPECT_TRUE(s.sword->Gaz->activeSelf());
  EXPECT_EQ(s.sword->SwordCharge->startColor, Color(0, 0, 0, 1));
}

TEST_F(SwordTest, ThrustCarriesTheSwordAlongTheAimUntilTheChargeIsSpent) {
  SwordRig s;
  s.until(5);
  s.flick({0.15f, 0.2f});  // Powerhit = twice the raw stick vector
  ASSERT_EQ(s.hits(), 1);
  EXPECT_THAT(s.sword->Powerhit, NearVector(Vector2(0.3f, 0.4f), 1e-6f));

  // The limbs get the aim and the body moves by Powerhit x speed2 per second, the stick
  // left alone.
  Vector2 start = s.body->position();
  s.step(10);
  EXPECT_THAT(s.limb1->WeaponMoove, NearVector(Vector2(0.3f, 0.4f), 1e-6f));
  EXPECT_THAT(s.limb2->WeaponMoove, NearVector(Vector2(0.3f, 0.4f), 1e-6f));
  EXPECT_THAT(s.body->position() - start, NearVector(Vector2(0.3f, 0.4f) * 10 * 0.02f * 10, 1e-3f));
  EXPECT_GT(s.sword->Propulsion, -3.4f);  // draining, against the refill calls

  // Spent before the 100 steps are over: jet off, limbs undriven until the bar is nearly full.
  int steps = 10;
  while (s.sword->Gaz->activeSelf() && steps < 100) {
    s.step();
    ++steps;
  }
  EXPECT_LT(steps, 100);
  EXPECT_TRUE(s.sword->zeroAtteintGaz);
  EXPECT_EQ(s.sword->Propulsion, 0);
  s.step();
  EXPECT_EQ(s.limb1->WeaponMoove, Vector2(0, 0));
  EXPECT_EQ(s.sword->SwordCharge->startColor, Color(0, 0, 0, 1));

  // The bar refills once the 100 steps are over, and is green again when full.
  s.step(100 - steps);
  EXPECT_EQ(s.sword->RecupHit, 0);
  s.step(300);
  EXPECT_EQ(s.sword->Propulsion, -3.4f);
  EXPECT_FALSE(s.sword->zeroAtteintGaz);
  EXPECT_EQ(s.sword->SwordCharge->startColor, kBarColour);
  s.push({0.25f, 0});
  s.step(2);  // the limbs get what the previous step left
  EXPECT_EQ(s.limb1->WeaponMoove, Vector2(0.5f, 0));
}

TEST_F(SwordTest, OnlyTheSecondFightersSwordFollowsThePilot) {
  struct Case {
    const char* name;
    bool secondFighter, piloted;
    bool firesOnZeroPilot;
  };
  const Case cases[] = {
      {"second fighter, piloted", true, true, true},
      {"second fighter, steered by a person", true, false, false},
      {"first fighter, piloted: still its stick", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwordRig s(c.secondFighter);
    PlayerDirection* pilot = c.secondFighter ? s.scene.enemy.steering : s.scene.player.steering;
    pilot->AI = c.piloted;
    pilot->direction = {1, 0};
    s.push();
    s.until(5);
    pilot->direction = {0, 0};  // the finger stays on the stick
    s.step();
    EXPECT_EQ(s.hits(), c.firesOnZeroPilot ? 1 : 0);
  }
}

}  // namespace
