/*
 * Drives the bow in a small fight scene, one fixed step at a time, and reads its counters, pooled
 * arrows and sounds after exact numbers of steps. Shots come from a held stick, from the effect
 * button or straight from the pool, and the dash comes from letting the stick go. The counts
 * depend on one another, so an extra step anywhere shifts the expectations after it.
 */
#include "weapons/Arc.h"

#include <cmath>

#include "weapons/WeaponPools.h"
#include "weapons/WeaponSceneSupport.h"
#include "weapons/arrow.h"

namespace {

TEST(ArcTest, HeldAimLoosesAnArrowEveryFiftyStepsWithTheDrawFifteenBefore) {
  WeaponScene s(kBowSlot);
  Arc* bow = s.weapon<Arc>();
  s.step(100);
  s.push({0, 0.25f});
  s.step();  // the shot timer is long past 50: the first arrow goes at once
  EXPECT_EQ(bow->handling.Cooldown, 30);
  EXPECT_EQ(bow->CoolDownShoot, 0);
  // The first arrow is in flight, so the pool's next free one is the second.
  EXPECT_EQ(Pools::firstFree(bow->SuperBullet), bow->SuperBullet[1]);
  // The shot timer restarted at 0, so the draw is due at 50 - 15 = 35: silent after 34 steps,
  // heard on the next.
  s.step(34);
  EXPECT_EQ(s.plays("bowdraw"), 0);
  s.step();
  EXPECT_EQ(s.plays("bowdraw"), 1);
  s.step(14);
  // Cooldown loses one a step and runs on below zero: 49 steps after the shot it stands at -19.
  EXPECT_EQ(bow->handling.Cooldown, 30 - 49);
  s.step();
  EXPECT_EQ(bow->handling.Cooldown, 30);  // the second arrow
}

TEST(ArcTest, EffectButtonLoosesAtOnceWithoutTheDrawOrTheShotTimer) {
  WeaponScene s(kBowSlot, kSwordSlot, true);
  Arc* bow = s.weapon<Arc>();
  ASSERT_EQ(s.effectButton()->onClick.listenerCount(), 2);
  s.step(10);
  int timer = bow->CoolDownShoot;
  s.tapEffectButton();
  EXPECT_TRUE(bow->SuperBullet[0]->activeSelf());
  EXPECT_EQ(s.plays("bowdraw"), 0);
  // A shot from the held stick would have put the timer back to 0.
  EXPECT_EQ(bow->CoolDownShoot, timer + 1);  // only the step's own count
}

TEST(ArcTest, ArrowTurnsWithItsFlightUntilItTouchesThenSticksAndGoes) {
  WeaponScene s(kBowSlot);
  Arc* bow = s.weapon<Arc>();
  GameObject* shot = bow->SuperBullet[0];
  arrow* life = shot->getComponent<arrow>();
  Pools::shoot(shot, {0, 25}, -60, {0, 1});  // up and to the right, falling as it goes
  s.step(10);
  Vector2 v = life->rb->velocity();
  EXPECT_NEAR(shot->transform()->rotation(), std::atan2(v.y, v.x) * kRadToDeg, 2);

  // The touch is handed over directly, so the test does not depend on when the arrow would land.
  Collision c;
  c.gameObject = s.world.find("sol");
  life->onCollisionEnter(c);
  EXPECT_EQ(life->rb->constraints(), Constraints::FreezeRotation);
  float stuck = shot->transform()->rotation();
  s.step(5);
  EXPECT_TRUE(shot->activeSelf());
  EXPECT_NEAR(shot->transform()->rotation(), stuck, 0.01f);  // no longer turning
  // The arrow outlasts the touch by five steps and goes on the sixth.
  s.step();
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(life->shootExplosion->activeSelf());
}

// The dash pushes the body along the aim in the world, whichever way the fighter faces.
TEST(ArcTest, DashPushesTheBodyAlongTheAimOnEitherSide) {
  for (bool second : {false, true}) {
    for (float x : {-0.25f, 0.25f}) {
      SCOPED_TRACE(std::string(second ? "second" : "first") + (x < 0 ? " left" : " right"));
      WeaponScene s(second ? kSwordSlot : kBowSlot, second ? kBowSlot : kSwordSlot);
      Arc* bow = s.weapon<Arc>(second);
      s.step(101);
      Rigidbody* body = bow->Corps->getComponent<Rigidbody>();
      s.push({x, 0}, second);
      s.step();
      s.lift(second);
      // Read after the stick is let go, so only the dash's own step counts in the change.
      float before = body->velocity().x;
      s.step();
      EXPECT_EQ(bow->CooldownUlt, 200);
      // Multiplying by x folds both directions into one test: with x at -0.25 the speed must
      // change by less than -4, with 0.25 by more than 4.
      EXPECT_GT((body->velocity().x - before) * x, 1);
      EXPECT_EQ(bow->gunsprite->color, Color(0, 0, 0, 1));
    }
  }
}

}  // namespace
