#include <gtest/gtest.h>

#include "match/MatchTestSupport.h"
#include "weapons/Portal.h"
#include "weapons/PortalGun.h"
#include "weapons/RagdollFixture.h"

namespace {

// Two linked portals ten apart, each with its trigger, its body and its closed sign, and a
// ragdoll standing above the first.
struct PortalRig {
  World world;
  FightScene scene{world};
  Ragdoll doll{world, {-5, 3}};  // clear of the mouths; tests push it in
  Portal* a = nullptr;
  Portal* b = nullptr;

  PortalRig() {
    // Both fighters' steering is off so that nothing but the test moves the scene.
    scene.player.steering->setEnabled(false);
    scene.enemy.steering->setEnabled(false);
    a = portal("PortalA", {-5, 0});
    b = portal("PortalB", {5, 0});
    // Each portal needs its partner's object, so the links can be made only once both exist.
    a->AutrePortal = b->gameObject();
    b->AutrePortal = a->gameObject();
    // Runs the portals once with both links in place, before a test looks at them.
    step();
  }
  Portal* portal(const char* name, Vector2 at) {
    GameObject* o = world.createObject(name);
    o->transform()->setPosition(at);
    o->addComponent<Rigidbody>()->setGravityScale(0);
    auto* mouth = o->addComponent<CircleCollider>();
    mouth->setRadius(0.1f);
    mouth->setIsTrigger(true);
    auto* p = o->addComponent<Portal>();
    // Far longer than the few steps most tests run. The lifetime test replaces it with 5.
    p->timeToDesactive = 300;
    p->PowerAbility1 = SoundBank::builtin().get("powerhit");
    p->PortalFermer = world.createObject("Closed", o);
    return p;
  }
  void step(int n = 1) { scene.frames(n); }
  // The part need not overlap the mouth, which is why the doll can stand three above it.
  void enter(Portal* p, GameObject* part) { p->onTriggerEnter(part->getComponent<Collider>()); }
};

class PortalTest : public ::testing::Test {
 protected:
  // Process-wide state is reset before and after each test, so nothing leaks in from other tests
  // or out to them.
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_F(PortalTest, WithOnePortalOutNothingPassesAndItShowsItsClosedSign) {
  PortalRig r;
  EXPECT_FALSE(r.a->PortalFermer->activeSelf());
  r.b->gameObject()->setActive(false);
  r.step();
  EXPECT_TRUE(r.a->PortalFermer->activeSelf());
  Vector2 before = r.doll.torsoBody->position();
  r.enter(r.a, r.doll.torso);
  EXPECT_EQ(r.doll.torsoBody->position(), before);
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  // A refused entry must not start the lock either.
  EXPECT_EQ(r.a->TimeRecup, 0);
}

TEST_F(PortalTest, FighterIsCarriedWholeOnceAndRestoredNineStepsLater) {
  PortalRig r;
  LogCapture log;
  Vector2 shape = r.doll.shape();
  Vector2 bombAt = r.doll.bombBody->position();
  // The mouths are at (-5, 0) and (5, 0), so the offset is (10, 0) and the torso goes from (-5, 3)
  // to (5, 3).
  r.enter(r.a, r.doll.torso);

  // Every body part by the same offset: the ragdoll keeps its shape, the bomb stays.
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(5, 3), 1e-4f));
  EXPECT_THAT(r.doll.shape(), NearVector(shape, 1e-4f));
  EXPECT_EQ(r.doll.bombBody->position(), bombAt);
  EXPECT_FALSE(r.doll.solid(r.doll.torso));
  EXPECT_FALSE(r.doll.solid(r.doll.leg));
  // The bomb hangs under the same root but is teleportable, so it is left out of the fighter's
  // passage.
  EXPECT_TRUE(r.doll.solid(r.doll.bomb));
  EXPECT_TRUE(hasConstraint(r.doll.torsoBody->constraints(), Constraints::FreezeRotation));
  EXPECT_EQ(r.a->TimeRecup, Portal::kFighterLock);
  EXPECT_EQ(r.b->TimeRecup, Portal::kFighterLock);
  r.step();
  EXPECT_EQ(r.scene.plays("powerhit"), 1);  // one passage, one sound

  // Entries into either portal are ignored meanwhile.
  r.enter(r.b, r.doll.leg);
  r.enter(r.a, r.doll.leg);
  EXPECT_THAT(r.doll.torsoBody->position().x, testing::FloatNear(5, 0.2f));

  r.step(7);  // eight steps after the entry: still see-through
  EXPECT_FALSE(r.doll.solid(r.doll.torso));
  r.step();  // the ninth restores exactly what the fighter had
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_TRUE(r.doll.solid(r.doll.leg));
  EXPECT_EQ(r.doll.torsoBody->constraints(), Constraints::None);
  // Torso and leg had different constraints before the passage, so giving both the same value
  // would fail one of these two checks.
  EXPECT_EQ(r.doll.legBody->constraints(), Constraints::FreezeRotation);
  EXPECT_EQ(log.count("transparent"), 2);
  EXPECT_EQ(log.count("Solide"), 2);
}

TEST_F(PortalTest, FighterCarriedByOnePairIsNotCarriedByTheOtherInTheSameStep) {
  // Both fighters hold a portal gun: a second linked pair, its mouth also at the doll.
  PortalRig r;
  Portal* c = r.portal("PortalC", {-5, 0});
  Portal* d = r.portal("PortalD", {0, 8});
  c->AutrePortal = d->gameObject();
  d->AutrePortal = c->gameObject();
  r.step();
  Vector2 shape = r.doll.shape();
  r.enter(r.a, r.doll.torso);
  r.enter(c, r.doll.leg);  // the same step's contact, reported after the first passage
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(5, 3), 1e-4f));
  EXPECT_THAT(r.doll.shape(), NearVector(shape, 1e-4f));
  EXPECT_EQ(c->TimeUndoRotation, 0);
  r.step(Portal::kRestoreSteps);
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_TRUE(r.doll.solid(r.doll.leg));
}

TEST_F(PortalTest, FighterRestoredAfterTheMatchEndedStaysFrozen) {
  PortalRig r;
  r.enter(r.a, r.doll.torso);
  // An active panel marks the match as over, so the restore must end in FreezeAll and not in the
  // constraints saved at the entry.
  r.scene.completePanel->setActive(true);
  r.step(Portal::kRestoreSteps);
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_EQ(r.doll.torsoBody->constraints(), Constraints::FreezeAll);
  EXPECT_EQ(r.doll.legBody->constraints(), Constraints::FreezeAll);
}

TEST_F(PortalTest, TeleportableObjectPassesAloneKeepingItsConstraints) {
  PortalRig r;
  // An unusual constraint, chosen so that a passage which cleared or replaced it would show.
  r.doll.bombBody->setConstraints(Constraints::FreezePositionY);
  r.doll.bombBody->setPosition({-5, 0});
  r.enter(r.a, r.doll.bomb);
  EXPECT_THAT(r.doll.bombBody->position(), NearVector(Vector2(5, 0), 1e-4f));
  EXPECT_EQ(r.doll.bombBody->constraints(), Constraints::FreezePositionY);
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(-5, 3), 1e-4f));  // the fighter stays
  // An object locks the portal it comes out of and leaves the entry free, whereas a fighter locks
  // both.
  EXPECT_EQ(r.a->TimeRecup, 0);
  EXPECT_EQ(r.b->TimeRecup, Portal::kObjectLock);
}

TEST_F(PortalTest, NothingComesStraightBackOnceTheLockRunsOut) {
  PortalRig r;
  // The torso arrives three above the centre, which is inside a radius of 4 but far outside the
  // rig's 0.1.
  r.b->getComponent<CircleCollider>()->setRadius(4);  // wide enough to arrive standing in it
  r.enter(r.a, r.doll.torso);
  // Goes past the lock, so the lock cannot be what refuses the next entry.
  r.step(Portal::kFighterLock + 5);  // still standing in the far portal
  r.enter(r.b, r.doll.torso);
  EXPECT_THAT(r.doll.torsoBody->position().x, testing::FloatNear(5, 0.5f));
}

TEST_F(PortalTest, LifetimeEndsThePortalButNotDuringARestore) {
  PortalRig r;
  r.a->timeToDesactive = 5;
  r.step(3);
  r.enter(r.a, r.doll.torso);
  // Seven steps have now run against a lifetime of 5, but the entry came at step 3 and its restore
  // is still due.
  r.step(4);
  EXPECT_TRUE(r.a->gameObject()->activeSelf());  // waits for the carried fighter
  r.step(Portal::kRestoreSteps);
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_FALSE(r.a->gameObject()->activeSelf());
}

TEST_F(PortalTest, PortalSwitchedOffMidPassageGivesTheFighterBack) {
  PortalRig r;
  r.enter(r.a, r.doll.torso);
  // No step follows, so switching off must itself restore the fighter and leave no restore
  // pending.
  r.a->gameObject()->setActive(false);  // relaunched by the gun, or the scene reset
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_EQ(r.doll.legBody->constraints(), Constraints::FreezeRotation);
  EXPECT_EQ(r.a->TimeUndoRotation, 0);
}

TEST_F(PortalTest, FighterGoneMidPassageIsNotTouchedByTheRestore) {
  // A survival foe fading out mid-passage, or a scene unloaded with the fighter's root
  // before the portal's: the restore must not reach into its freed parts.
  for (bool switchedOff : {true, false}) {
    SCOPED_TRACE(switchedOff ? "portal switched off" : "restore step");
    PortalRig r;
    r.enter(r.a, r.doll.torso);
    r.world.destroy(r.doll.root);
    r.step();
    if (switchedOff)
      r.a->gameObject()->setActive(false);
    else
      r.step(Portal::kRestoreSteps);
    EXPECT_EQ(r.a->TimeUndoRotation, 0);
  }
}

TEST_F(PortalTest, PartnerBeyondTheOutOfArenaZonesLeadsNowhere) {
  PortalRig r;
  for (auto [name, at] : {std::pair{"endgame left", Vector2(-20, 0)}, std::pair{"endgame right", Vector2(20, 0)},
                          std::pair{"endgame below", Vector2(0, -15)}})
    r.world.createObject(name)->transform()->setPosition(at);
  // The first three places lie past a marker. The last two, (17, 0) and (0, -12), are three short
  // of one and still count as out, so the limit sits inside the markers.
  for (Vector2 out : {Vector2(25, 0), Vector2(-21, 3), Vector2(0, -16), Vector2(17, 0), Vector2(0, -12)}) {
    r.b->getComponent<Rigidbody>()->setPosition(out);
    r.step();
    r.enter(r.a, r.doll.torso);
    EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(-5, 3), 0.05f)) << out.x << "," << out.y;
    EXPECT_TRUE(r.doll.solid(r.doll.torso));
  }
  r.b->getComponent<Rigidbody>()->setPosition({5, 0});
  r.step();
  // Works at once because the refused entries above started no lock.
  r.enter(r.a, r.doll.torso);  // back inside: it carries again
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(5, 3), 0.05f));
}

// A partner pressed into the ground (between a pad and the soil) would put the fighter
// inside the slab, to come out under the floor: it leads nowhere while it is sunk.
TEST_F(PortalTest, PartnerSunkIntoTheGroundLeadsNowhere) {
  PortalRig r;
  GameObject* ground = r.world.createObject("Ground");
  ground->setLayer(10);
  ground->transform()->setPosition({5, -3});
  ground->addComponent<BoxCollider>()->setSize({6, 4});  // top at -1
  r.b->getComponent<Rigidbody>()->setPosition({5, -1.4f});
  r.step();
  r.enter(r.a, r.doll.torso);
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(-5, 3), 0.05f));
  EXPECT_TRUE(r.doll.solid(r.doll.torso));

  r.b->getComponent<Rigidbody>()->setPosition({5, 0.2f});  // at rest on it, rim on the top
  r.step();
  r.enter(r.a, r.doll.torso);
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(5, 3.2f), 0.05f));
}

// A fighter that goes in high above its body (hand first) must not arrive with the rest
// inside the ground under an exit at rest on it: the carry is raised until every part is
// clear of the ground.
TEST_F(PortalTest, FighterEnteringHighArrivesAboveTheGroundUnderTheExit) {
  PortalRig r;
  GameObject* ground = r.world.createObject("Ground");
  ground->setLayer(10);
  ground->transform()->setPosition({5, -3});
  ground->addComponent<BoxCollider>()->setSize({6, 4});  // top at -1
  r.a->getComponent<Rigidbody>()->setPosition({-5, 6});  // three above the torso
  r.b->getComponent<Rigidbody>()->setPosition({5, 0.2f});  // at rest on the ground
  r.step();
  Vector2 shape = r.doll.shape();
  r.enter(r.a, r.doll.torso);
  EXPECT_THAT(r.doll.shape(), NearVector(shape, 1e-4f));
  for (Rigidbody* part : {r.doll.torsoBody, r.doll.legBody}) {
    EXPECT_GT(part->position().x, 4) << "carried";
    EXPECT_GE(part->position().y, -1 + Portal::kLandingMargin - 1e-3f) << "clear of the ground";
  }
}

// A portal gun with its two portals, off until shot.
struct GunRig {
  World world;
  FightScene scene{world};
  PortalGun* gun = nullptr;
  GameObject* portal1 = nullptr;
  GameObject* portal2 = nullptr;

  GunRig() {
    scene.player.steering->setEnabled(false);
    scene.enemy.steering->setEnabled(false);
    GameObject* o = world.createObject("PortalGun");
    o->transform()->setPosition({1, 2});
    o->addComponent<Rigidbody>()->setGravityScale(0);
    gun = o->addComponent<PortalGun>();
    gun->handling.joyStick = scene.player.stick;
    gun->Speed = 12;
    gun->BulletSpeed = {0, 3};
    gun->PowerAbility1 = SoundBank::builtin().get("powerhit");
    gun->PowerAbility2 = SoundBank::builtin().get("clash");
    portal1 = gun->SuperBullet1 = shell("Portal1");
    portal2 = gun->SuperBullet2 = shell("Portal2");
  }
  GameObject* shell(const char* name) {
    GameObject* p = world.createObject(name);
    p->addComponent<Rigidbody>()->setGravityScale(0);
    p->setActive(false);
    return p;
  }
  void flick() {
    scene.player.stick->inputVector = {0.25f, 0, 0};
    scene.player.stick->IsTouching = true;
    scene.frames(1);
    scene.player.stick->inputVector = {};
    scene.player.stick->IsTouching = false;
    scene.frames(1);
  }
};

TEST_F(PortalTest, GunLaunchesTheSecondPortalFirstThenAlternatesAfterItsCooldown) {
  GunRig g;
  g.scene.frames(110);  // past the warm-up
  g.flick();
  EXPECT_TRUE(g.portal2->activeSelf());
  EXPECT_FALSE(g.portal1->activeSelf());
  EXPECT_EQ(g.scene.plays("powerhit"), 1);
  EXPECT_THAT(g.portal2->transform()->position().xy(), NearVector(Vector2(1, 2), 0.5f));  // one step out
  // Launched along the barrel at -Speed, with the scene's upward part.
  Vector2 v = g.portal2->getComponent<Rigidbody>()->velocity();
  EXPECT_LT(v.x, 0);
  EXPECT_GT(v.y, 0);

  g.flick();  // within the 20 steps: nothing
  EXPECT_FALSE(g.portal1->activeSelf());
  // Outlasts the cooldown of the first launch, as the flick within it did not launch anything.
  g.scene.frames(20);
  g.flick();
  EXPECT_TRUE(g.portal1->activeSelf());
  EXPECT_EQ(g.scene.plays("clash"), 1);
  g.scene.frames(20);
  g.flick();
  // Powerhit goes with the second portal and clash with the first, so a second powerhit shows that
  // the turn has come round again.
  EXPECT_EQ(g.scene.plays("powerhit"), 2);
  EXPECT_EQ(g.gun->TimePortal, 1);
}

}  // namespace
