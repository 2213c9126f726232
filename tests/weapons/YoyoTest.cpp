/*
 * Checks the yoyo's power hit over its whole cycle, counting steps from the release of a flick.
 * YoyoRig puts the yoyo two units below a kinematic hand and runs past the warm-up, so a test
 * starts with the hit ready. The test then follows icon colour, body constraints and aim through
 * the freeze, the release and the cooldown.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "weapons/WeaponRig.h"
#include "weapons/Yoyo.h"

namespace {

struct YoyoRig : WeaponRig {
  Yoyo* yoyo = nullptr;
  Rigidbody* body = nullptr;

  YoyoRig() {
    GameObject* o = weaponAt("Yoyo", {0, -2});
    body = o->getComponent<Rigidbody>();
    yoyo = o->addComponent<Yoyo>();
    yoyo->handling.joyStick = stick();
    yoyo->Bras = hand;
    yoyo->speed = 500;
    yoyo->rb = body;
    yoyo->IsBlue = true;
    yoyo->ExplosionYoyo = world.createObject("ExplosionYoyo");
    yoyo->ExplosionYoyo->setActive(false);
    yoyo->filDuYoyo = world.createObject("String", o)->addComponent<LineRenderer>();
    yoyo->ImageIsReady = world.createObject("Ready", o)->addComponent<SpriteRenderer>();
    yoyo->PowerAbility = SoundBank::builtin().get("whoosh");
    step(WeaponControl::kWarmUpSteps + 5);
  }
};

class YoyoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::OnePlayer = true;
  }
  void TearDown() override { resetProcessState(); }
};

TEST_F(YoyoTest, PowerHitFreezesTheYoyoAndItsAimForFiftyStepsThenCoolsDown) {
  YoyoRig r;
  EXPECT_EQ(r.yoyo->ImageIsReady->color, Color(0, 0.3f, 1, 1));
  // The string's second point sits on the hand at (0, 0), although the yoyo was placed at (0, -2).
  EXPECT_THAT(r.yoyo->filDuYoyo->position(1), NearVector(Vector2(0, 0), 1e-4f));
  r.flick({0.25f, 0});
  EXPECT_EQ(r.plays("whoosh"), 1);
  EXPECT_TRUE(r.yoyo->ExplosionYoyo->activeSelf());
  EXPECT_EQ(r.yoyo->ImageIsReady->color, Color(0.7f, 0.7f, 0.7f, 1));
  EXPECT_EQ(r.body->constraints(), Constraints::FreezeAll);
  Vector2 at = r.body->position();

  r.push({0, -0.25f});  // steering during the freeze moves nothing and aims nowhere
  r.step(48);
  EXPECT_THAT(r.body->position(), NearVector(at, 1e-4f));
  EXPECT_THAT(r.yoyo->YoyoPower, NearVector(Vector2(1, 0), 1e-4f));
  // 48 + 2 = 50 steps after the hit, which fell on the second step of the flick.
  r.step(2);
  EXPECT_EQ(r.body->constraints(), Constraints::None);
  r.step(3);
  EXPECT_THAT(r.yoyo->YoyoPower, NearVector(Vector2(0, -1), 1e-4f));
  EXPECT_LT(r.body->position().y, at.y);

  r.lift();
  // 50 + 3 + 140 = 193 steps since the hit, so still grey; ten more make 203.
  r.step(140);
  EXPECT_EQ(r.yoyo->ImageIsReady->color, Color(0.7f, 0.7f, 0.7f, 1));
  r.step(10);
  EXPECT_EQ(r.yoyo->ImageIsReady->color, Color(0, 0.3f, 1, 1));  // ready 200 steps after the hit
}

}  // namespace
