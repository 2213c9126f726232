/*
 * Checks the gun's firing rhythm, its spread shot and the life of its bullets, plus the fire
 * glove's heavy shot. Fire from a held stick is measured by counting sound plays, while heavy
 * shots are started with PlayEffect and show after the next step. Bullets are pooled objects: an
 * inactive one is free, so switching one on or off by hand takes it out of the pool or puts it
 * back.
 */
#include "weapons/Gun.h"

#include <cmath>
#include <vector>

#include "weapons/FireGlove.h"
#include "weapons/WeaponSceneSupport.h"
#include "weapons/WeaponPools.h"
#include "weapons/ball.h"

namespace {

// The steps (counted from the scene's start) on which a clip played while the stick is held.
std::vector<int> shotSteps(WeaponScene& s, const std::string& clip, int steps) {
  // Holds at most one entry per step, numbered from 0 at the first step of this call.
  std::vector<int> at;
  for (int i = 0; i < steps; ++i) {
    int before = s.plays(clip);
    s.step();
    if (s.plays(clip) > before) at.push_back(i);
  }
  return at;
}

TEST(GunTest, FourShotsFortyStepsApartThenAReload) {
  WeaponScene s(kGunSlot);
  s.push();
  std::vector<int> at = shotSteps(s, "shot", 500);
  // Must stop the test here, since at[5] is read below.
  ASSERT_GE(at.size(), 6u);
  EXPECT_EQ(at[1] - at[0], 40);
  EXPECT_EQ(at[2] - at[1], 40);
  EXPECT_EQ(at[3] - at[2], 40);
  EXPECT_GE(at[4] - at[3], 110);  // the fourth shot starts the reload
  EXPECT_LT(at[4] - at[3], 150);
  EXPECT_EQ(at[5] - at[4], 40);
}

TEST(GunTest, ADryPoolSkipsTheShotAndRestartsTheRhythm) {
  WeaponScene s(kGunSlot);
  Gun* gun = s.weapon<Gun>();
  s.step(150);
  for (GameObject* b : gun->arrow) b->setActive(true);  // all in flight
  // One short of the 40 steps between shots, so a shot falls due on the very next step.
  gun->CoolDownShoot = 39;
  s.push();
  s.step();
  EXPECT_EQ(s.plays("shot"), 0);
  EXPECT_EQ(gun->CoolDownShoot, 0);
  // A skipped shot does not count towards the four before a reload.
  EXPECT_EQ(gun->ShootNumber, 0);
  // One comes back: the next due shot takes it.
  gun->arrow[2]->setActive(false);
  s.step(40);
  EXPECT_EQ(s.plays("shot"), 1);
  EXPECT_TRUE(gun->arrow[2]->activeSelf());
}

TEST(GunTest, SpreadShotFansThreeHeavyBulletsAndLocksRotationForOneStep) {
  WeaponScene s(kGunSlot);
  Gun* gun = s.weapon<Gun>();
  gun->PlayEffect();
  s.step();
  EXPECT_EQ(s.plays("bigshot"), 1);
  EXPECT_EQ(gun->handling.Cooldown, 190);
  for (GameObject* b : {gun->SuperBullet, gun->SuperBullet1, gun->SuperBullet2}) ASSERT_TRUE(b->activeSelf());
  EXPECT_EQ(gun->rb->constraints(), Constraints::FreezeRotation);
  // Gives the flight direction in degrees, anticlockwise from the right, so the fan's two outer
  // bullets must differ from the middle one by +10 and -10.
  auto heading = [](GameObject* b) {
    Vector2 v = b->getComponent<Rigidbody>()->velocity();
    return std::atan2(v.y, v.x) * kRadToDeg;
  };
  EXPECT_NEAR(heading(gun->SuperBullet1) - heading(gun->SuperBullet), 10, 1.5f);
  EXPECT_NEAR(heading(gun->SuperBullet2) - heading(gun->SuperBullet), -10, 1.5f);
  s.step();
  EXPECT_EQ(gun->rb->constraints(), Constraints::None);
}

TEST(GunTest, FireGloveHeavyShotIsOneBall) {
  WeaponScene s(kFireGloveSlot);
  FireGlove* glove = s.weapon<FireGlove>();
  glove->PlayEffect();
  s.step();
  EXPECT_EQ(s.plays("explosion"), 1);
  EXPECT_TRUE(glove->SuperBullet->activeSelf());
  for (GameObject* b : glove->arrow) EXPECT_FALSE(b->activeSelf());
}

TEST(GunTest, BallLivesFourStepsAfterItsFirstContactAndLaterContactsDoNotShortenIt) {
  WeaponScene s(kGunSlot);
  Gun* gun = s.weapon<Gun>();
  GameObject* bullet = gun->arrow[0];
  ball* life = bullet->getComponent<ball>();
  GameObject* ground = s.world.find("sol");
  ASSERT_NE(ground, nullptr);
  Pools::launch(bullet, {0, 30}, 0);  // high over the arena, touching nothing
  Collision c;
  c.gameObject = ground;
  life->onCollisionEnter(c);
  // Two steps here, one after the second contact and one more make four from the first contact.
  s.step(2);
  life->onCollisionEnter(c);  // a second contact
  s.step();
  EXPECT_TRUE(bullet->activeSelf());
  s.step();
  EXPECT_FALSE(bullet->activeSelf());
  EXPECT_TRUE(life->shootExplosion->activeSelf());
  EXPECT_EQ(Pools::firstFree(gun->arrow), bullet);  // back in the pool
}

TEST(GunTest, ProjectilesLeavingTheArenaGoBackToTheirPool) {
  WeaponScene s(kGunSlot);
  Gun* gun = s.weapon<Gun>();
  for (GameObject* b : gun->arrow) Pools::shoot(b, {0, 20}, -90, {0, 5});  // fast to the right
  s.step(150);
  for (GameObject* b : gun->arrow) EXPECT_FALSE(b->activeSelf());
}

}  // namespace
