#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"

namespace {

// One dragged body part floating without gravity, moved at 5 units per second
// (0.1 per step).
class PlayerDirectionTest : public ::testing::Test {
 protected:
  World world;
  GameObject* bout = nullptr;
  Rigidbody* body = nullptr;
  PlayerDirection* steer = nullptr;
  JoyStick* stick = nullptr;

  void SetUp() override {
    Log::setEcho(false);
    bout = world.createObject("bout");
    body = bout->addComponent<Rigidbody>();
    body->setGravityScale(0);
    bout->addComponent<CircleCollider>();
    steer = bout->addComponent<PlayerDirection>();
    steer->rb = body;
    steer->speed = 5;
    // The stick's own touch handling is covered by its tests; here only its output matters.
    stick = world.createObject("stick")->addComponent<JoyStick>();
    steer->Joystick = stick;
  }
  void TearDown() override { GameManager::OnePlayer = false; }

  // Runs one physics step and returns how far the body went.
  Vector2 step() {
    Vector2 before = body->position();
    world.runFrame(0.02f);
    return body->position() - before;
  }
  void push(Vector2 input) { stick->inputVector = Vector3(input); }
};

TEST_F(PlayerDirectionTest, PersonSteersAtFullSpeedForAnyStickOffset) {
  steer->ColTime = 1000;
  struct Case {
    Vector2 stick;
    Vector2 moved;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},                 // released: still
      {{0.001f, 0}, {0.1f, 0}},         // the least push: full speed
      {{0.25f, 0}, {0.1f, 0}},          // full push: the same
      {{-0.1f, -0.1f}, {-0.0707107f, -0.0707107f}},
      {{0, 0.2f}, {0, 0.1f}},           // upward while the feet allow it
  };
  step();  // the first step grants the upward allowance for the next ones
  for (const Case& c : cases) {
    push(c.stick);
    EXPECT_THAT(step(), Near(c.moved, 1e-4f)) << c.stick.x << "," << c.stick.y;
  }
}

TEST_F(PlayerDirectionTest, UpwardSteeringLastsAHundredStepsAfterTheLastGroundContact) {
  steer->ColTime = 100;  // what a foot sets on touching or leaving the ground
  push({0, 0.25f});
  int upward = 0;
  for (int i = 0; i < 110; ++i)
    if (step().y > 1e-4f) ++upward;
  EXPECT_EQ(upward, 100);
  EXPECT_EQ(steer->DirectionHaut, 0);

  // Straight up: motionless. Up and right: right only, below full speed.
  EXPECT_THAT(step(), Near(Vector2(0, 0), 1e-5f));
  push({0.1f, 0.1f});
  EXPECT_THAT(step(), Near(Vector2(0.0707107f, 0), 1e-4f));
  // Downward is never cut.
  push({0, -0.1f});
  EXPECT_THAT(step(), Near(Vector2(0, -0.1f), 1e-4f));
}

TEST_F(PlayerDirectionTest, StunOfTenBlocksSixStepsAndNotTheSeventh) {
  push({0.2f, 0});
  step();
  steer->stunBras = 10;
  for (int i = 1; i <= 6; ++i) EXPECT_THAT(step(), Near(Vector2(0, 0), 1e-5f)) << "step " << i;
  EXPECT_THAT(step(), Near(Vector2(0.1f, 0), 1e-4f));
  EXPECT_NEAR(steer->stunBras, 10 / std::pow(1.4f, 7), 1e-5f);
}

TEST_F(PlayerDirectionTest, PilotIsChosenByModeAndFlags) {
  struct Case {
    bool onePlayer, playerOneOrTwo, aiMaster, ai;
  };
  const Case cases[] = {
      {true, true, false, true},   {true, false, false, false}, {false, true, false, false},
      {false, false, true, true},  {true, false, true, true},
  };
  for (const Case& c : cases) {
    GameManager::OnePlayer = c.onePlayer;
    auto* o = world.createObject("fighter");
    auto* p = o->addComponent<PlayerDirection>();
    p->PlayerOneOrTwo = c.playerOneOrTwo;
    p->AiMaster = c.aiMaster;
    world.runFrame(0.02f);
    EXPECT_EQ(p->AI, c.ai) << c.onePlayer << c.playerOneOrTwo << c.aiMaster;
    EXPECT_EQ(p->isInvoking("lul"), c.ai);
  }
}

class PlayerDirectionPilotTest : public PlayerDirectionTest {
 protected:
  GameObject* target = nullptr;
  void SetUp() override {
    PlayerDirectionTest::SetUp();
    steer->AiMaster = true;
    target = world.createObject("target");
    target->transform()->setPosition({30, 40, 0});
    steer->PlayerBon = target;
  }
};

TEST_F(PlayerDirectionPilotTest, ChasesItsTargetAtFullSpeed) {
  steer->ColTime = 1000;
  // Upward is not yet allowed on the first step: the x part stays, not renormalised.
  EXPECT_THAT(step(), Near(Vector2(0.06f, 0), 1e-5f));
  Vector2 toTarget = (Vector2(30, 40) - body->position()).normalized();
  EXPECT_THAT(step(), Near(toTarget * 0.1f, 1e-5f));
  EXPECT_THAT(steer->direction, Near(toTarget, 1e-5f));
}

TEST_F(PlayerDirectionPilotTest, TargetOnTopOfThePilotLeavesOnlyTheDeviation) {
  target->transform()->setPosition({0, 0, 0});
  steer->Devx = -0.3f;
  EXPECT_THAT(step(), Near(Vector2(-0.1f, 0), 1e-4f));
}

TEST_F(PlayerDirectionPilotTest, RollOfTwoStopsDeadAndPausesTwoSteps) {
  steer->ColTime = 1000;
  step();
  step();
  Random::seed(7);
  int rolls = 0;
  steer->lul();
  while (steer->PowerWeapon != 2 && ++rolls < 200) {
    EXPECT_GE(steer->PowerWeapon, 0);
    EXPECT_LE(steer->PowerWeapon, 3);
    EXPECT_LE(std::fabs(steer->Devx), 0.7f);
    EXPECT_LE(std::fabs(steer->Devy), 0.7f);
    steer->lul();
  }
  ASSERT_EQ(steer->PowerWeapon, 2);
  EXPECT_EQ(steer->Devx, 0);
  EXPECT_EQ(steer->Devy, 0);
  EXPECT_EQ(steer->direction, Vector2(0, 0));

  EXPECT_THAT(step(), Near(Vector2(0, 0), 1e-5f));
  EXPECT_THAT(step(), Near(Vector2(0, 0), 1e-5f));
  EXPECT_THAT(step(), Near(Vector2(0.06f, 0.08f), 1e-4f));  // chasing again
}

TEST_F(PlayerDirectionPilotTest, PauseCounterHoldsTheBodyForItsSteps) {
  steer->ColTime = 1000;
  step();
  steer->PowerWeapon = 3;
  for (int i = 0; i < 3; ++i) EXPECT_THAT(step(), Near(Vector2(0, 0), 1e-5f));
  EXPECT_THAT(step(), Near(Vector2(0.06f, 0.08f), 1e-4f));
}

TEST_F(PlayerDirectionPilotTest, RollsEveryHalfSecondFromHalfASecond) {
  Random::seed(3);
  steer->PowerWeapon = -1000;
  std::vector<int> rollFrames;
  int before = steer->PowerWeapon;
  for (int frame = 1; frame <= 80; ++frame) {
    world.runFrame(0.02f);
    if (steer->PowerWeapon != before - 1) rollFrames.push_back(frame);
    before = steer->PowerWeapon;
  }
  // Started in frame 1 (0.02 s): rolls at 0.52, 1.02 and 1.52 s.
  EXPECT_EQ(rollFrames, (std::vector<int>{26, 51, 76}));
}

}  // namespace
