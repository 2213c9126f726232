/*
 * Tests the bombs: a thrower drawing on a pool, a fuse that bumps hurry along, a bomb that blows
 * up where it is, one with a visible countdown, and a blast that swells. Tests build a WeaponRig,
 * some a new one for each case, and take bombs from looseBomb. A bomb's behaviour is added and its
 * fields filled in while it is off; switching it on starts it, and stepping the world runs it.
 * Bombs are reused by switching them off and on, so some tests do that to see the state start
 * afresh.
 */
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "match/DestroyInTime.h"
#include "weapons/BombExplosion.h"
#include "weapons/TimeBomb.h"
#include "weapons/WeaponRig.h"
#include "weapons/bomb.h"
#include "weapons/bombExplossionnew.h"

namespace {

class BombTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    // Set after the reset, so that the value holds whatever the reset does to it.
    GameManager::OnePlayer = true;
  }
  void TearDown() override { resetProcessState(); }
};

// A loose bomb body, off like a pooled one until a test switches it on.
GameObject* looseBomb(WeaponRig& r, const char* name) {
  GameObject* b = r.weaponAt(name, {0, 5});
  b->addComponent<CircleCollider>();
  // Switched off last, with body and collider in place; tests add the behaviour before switching
  // it on.
  b->setActive(false);
  return b;
}

TEST_F(BombTest, ThrowerTakesTheFirstFreeBombAndAPoolRunDryThrowsNothing) {
  WeaponRig r;
  GameObject* thrower = r.weaponAt("Bomb", {1, 1});
  auto* b = thrower->addComponent<bomb>();
  b->handling.joyStick = r.stick();
  b->Speed = 4;
  b->PowerAbility = SoundBank::builtin().get("whoosh");
  // Order matters: the first inactive entry is thrown, so Bomb 1 leaves before Bomb 2.
  b->SuperBullet = {looseBomb(r, "Bomb 1"), looseBomb(r, "Bomb 2")};
  r.step(WeaponControl::kWarmUpSteps + 5);

  r.flick({0, 0.25f});
  EXPECT_TRUE(b->SuperBullet[0]->activeSelf());
  EXPECT_FALSE(b->SuperBullet[1]->activeSelf());
  EXPECT_GT(b->SuperBullet[0]->getComponent<Rigidbody>()->velocity().y, 1);  // along the aim
  // Read on the very step of the release, before any countdown, so it is still the full 70.
  EXPECT_EQ(b->handling.Cooldown, 70);
  EXPECT_EQ(r.plays("whoosh"), 1);

  r.flick();  // cooling down
  EXPECT_FALSE(b->SuperBullet[1]->activeSelf());
  // The refused flick has already used two steps of the cooldown, so 70 more are enough to end it.
  r.step(70);
  r.flick();
  EXPECT_TRUE(b->SuperBullet[1]->activeSelf());
  r.step(70);
  r.flick();  // both out: the sound and the cooldown, but no bomb
  EXPECT_EQ(r.plays("whoosh"), 3);
  EXPECT_GT(b->handling.Cooldown, 60);
  // A dry pool is not topped up with new bombs.
  EXPECT_EQ(b->SuperBullet.size(), 2u);

  b->SuperBullet[0]->setActive(false);  // went off: free again
  r.step(70);
  r.flick();
  EXPECT_TRUE(b->SuperBullet[0]->activeSelf());
}

TEST_F(BombTest, BumpsShortenTheFuseButTheGroundDoesNot) {
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    int timeBefore, timeAfter;
    int bumps = 1;  // in one step
  };
  // The expected times fit a tripling for each bump: 12 becomes 36, and 0 stays 0. The tag "sol"
  // alone does not exempt a contact, as the second case shows. With thirty bumps, 12 passes 972
  // after the fourth and would be 2916 after the fifth, so it stops at the fuse's limit of 1000.
  const Case cases[] = {
      {"ground", 10, "sol", 12, 12},
      {"sol off the ground layer", 0, "sol", 12, 36},
      {"fighter", 11, "membre", 12, 36},
      {"bump at the very start", 11, "membre", 0, 0},
      // A pile-up: thirty bumps in a step would overflow, and a fuse wrapped negative never ends.
      {"thirty bumps at once", 11, "membre", 12, 1000, 30},
  };
  for (const Case& c : cases) {
    WeaponRig r;
    GameObject* b = looseBomb(r, "Bomb");
    auto* fuse = b->addComponent<DestroyInTime>();
    fuse->timeToDesactive = 1000;
    auto* behaviour = b->addComponent<BombExplosion>();
    b->setActive(true);
    r.step();
    // Set after the step, and no step follows before the check, so only the bumps can change it.
    fuse->time = c.timeBefore;
    GameObject* other = r.world.createObject("Other");
    other->setLayer(c.layer);
    other->setTag(c.tag);
    // The handler is called directly, so the physics step plays no part in the number of bumps.
    for (int i = 0; i < c.bumps; ++i) behaviour->onCollisionEnter(touching(other));
    EXPECT_EQ(fuse->time, c.timeAfter) << c.what;
  }
}

TEST_F(BombTest, FuseBombGoesOffWhereItIsWhenItsTimerRunsOut) {
  WeaponRig r;
  GameObject* b = looseBomb(r, "Bomb");
  b->addComponent<DestroyInTime>()->timeToDesactive = 30;
  auto* behaviour = b->addComponent<BombExplosion>();
  // A separate object and not a child of the bomb, so it can stay on when the bomb switches off.
  behaviour->Explosion = r.world.createObject("Blast");
  behaviour->Explosion->setActive(false);
  behaviour->PowerAbilityEXPLOSE = SoundBank::builtin().get("explosion");
  b->setActive(true);
  // Moved away from its starting point (0, 5), so the blast can only match by taking the bomb's
  // present position.
  b->getComponent<Rigidbody>()->setPosition({3, 4});
  // One step short of the 30 the fuse allows; the next step sets it off.
  r.step(29);
  EXPECT_FALSE(behaviour->Explosion->activeSelf());
  r.step();
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(behaviour->Explosion->activeSelf());
  EXPECT_THAT(behaviour->Explosion->transform()->position().xy(), NearVector(Vector2(3, 4), 1e-3f));
  EXPECT_EQ(r.plays("explosion"), 1);
}

TEST_F(BombTest, CountdownShowsFifteenDownToZeroAndGoesOffOnlyInTheZeroSecond) {
  WeaponRig r;
  GameObject* b = looseBomb(r, "Time Bomb");
  auto* timer = b->addComponent<TimeBomb>();
  timer->Explosion = r.world.createObject("Blast");
  timer->Explosion->setActive(false);
  timer->TimeBombe = r.world.createObject("Count", b);
  auto* text = timer->TimeBombe->addComponent<WorldText>();
  b->setActive(true);
  // No warm-up has been run, so world time can serve as the bomb's own clock below.
  r.step();
  EXPECT_EQ(text->text, "15");
  while (r.world.time().time < 14.9) r.step();
  EXPECT_EQ(text->text, "1");
  EXPECT_FALSE(timer->Explosion->activeSelf());
  while (r.world.time().time < 15.1) r.step();
  EXPECT_EQ(text->text, "0");
  EXPECT_TRUE(timer->Explosion->activeSelf());
  EXPECT_EQ(b->getComponent<Rigidbody>()->constraints(), Constraints::FreezeAll);
  // Switched off by hand, so that a second explosion would show up in the check a second later.
  timer->Explosion->setActive(false);
  while (r.world.time().time < 16.1) r.step();
  EXPECT_EQ(text->text, "-1");
  EXPECT_FALSE(timer->Explosion->activeSelf());  // once per count

  // Back in the pool and thrown again: a fresh count, free to fly.
  b->setActive(false);
  b->setActive(true);
  // No step has run since the bomb came back on, so switching it on must itself reset the text and
  // the constraints.
  EXPECT_EQ(text->text, "15");
  EXPECT_EQ(b->getComponent<Rigidbody>()->constraints(), Constraints::None);
}

TEST_F(BombTest, SwellingBlastGrowsToRadiusTenOverOneAndAHalfSecondsAfterItsFuse) {
  for (int fuse : {0, 2}) {
    WeaponRig r;
    GameObject* b = looseBomb(r, "Needle Bomb");
    b->addComponent<SpriteRenderer>();
    auto* swell = b->addComponent<bombExplossionnew>();
    swell->TimeToDeActive = fuse;
    swell->Neddle = r.world.createObject("Neddle", b);
    swell->ExplosionEffect = r.world.createObject("Effect", b);
    swell->ExplosionEffect->setActive(false);
    // The blast area is its own child object, so it can be switched on and off while the bomb
    // stays active.
    GameObject* area = r.world.createObject("Area", b);
    swell->ExplosionCollder = area->addComponent<CircleCollider>();
    swell->ExplosionCollder->setRadius(0.5f);
    area->setActive(false);
    b->setActive(true);

    auto until = [&](double t) {
      while (r.world.time().time < t) r.step();
    };
    // With a fuse of 0 the target is -0.1, so no step runs and the checks see the bomb just after
    // it was switched on.
    until(fuse - 0.1);
    EXPECT_FALSE(area->activeSelf()) << fuse;
    EXPECT_TRUE(swell->Neddle->activeSelf()) << fuse;
    until(fuse + 0.1);
    EXPECT_TRUE(area->activeSelf()) << fuse;
    EXPECT_TRUE(swell->ExplosionEffect->activeSelf()) << fuse;
    EXPECT_FALSE(swell->Neddle->activeSelf()) << fuse;
    EXPECT_FALSE(b->getComponent<SpriteRenderer>()->enabled()) << fuse;
    until(fuse + 0.75);
    // Halfway through the growth; the wide bounds only show that the radius rises gradually from
    // 0.5 and does not jump to 10.
    float half = swell->ExplosionCollder->radius();
    EXPECT_GT(half, 2) << fuse;
    EXPECT_LT(half, 9) << fuse;
    until(fuse + 1.6);
    EXPECT_FALSE(area->activeSelf()) << fuse;
    EXPECT_FALSE(swell->ExplosionEffect->activeSelf()) << fuse;
    // The radius keeps its final value after the area is switched off, which is why reuse has to
    // shrink it again.
    EXPECT_NEAR(swell->ExplosionCollder->radius(), bombExplossionnew::kBlastRadius, 1e-3f) << fuse;

    // Thrown again from the pool: a fresh fuse (none at all for 0) and a small blast area.
    b->setActive(false);
    b->setActive(true);
    // Read without a step: with a fuse of 2 the needle is back, with 0 the blast has already
    // begun.
    EXPECT_EQ(swell->Neddle->activeSelf(), fuse > 0) << fuse;
    EXPECT_EQ(area->activeSelf(), fuse == 0) << fuse;
    EXPECT_NEAR(swell->ExplosionCollder->radius(), 0.5f, 0.1f) << fuse;
  }
}

}  // namespace
