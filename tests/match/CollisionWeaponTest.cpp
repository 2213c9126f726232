/*
 * Tests what a blade's contacts do to the other fighter: drain the health bar, push the struck
 * body, stun on a clash, and trigger sounds and visual feedback. Most tests build a Collision by
 * hand and pass it straight to CollisionWeapon, then advance the scene frame by frame, since
 * forces show up as velocity only after a step and cooldowns are counted in steps. Two tests use
 * real colliders instead, to cover contacts found by the physics itself. The second fixture adds a
 * camera, shake and HitFeedback on top of the first, and checks that they leave damage, push and
 * random draws unchanged.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "match/CollisionWeapon.h"
#include "match/HitFeedback.h"
#include "match/MatchTestSupport.h"

namespace {

// A blade at the origin striking parts of the second fighter; contacts are handed to
// the blade the way the physics step reports them. Every body weighs 1 kg and floats,
// so a force F shows as a velocity of F times one step after the next step.
class CollisionWeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process-wide state is cleared before the scene is built and again in TearDown, so that
    // neither an earlier test nor a later one sees what this one set.
    resetProcessState();
    scene = std::make_unique<FightScene>(world);
    GameObject* bladeObject = world.createObject("blade");
    bladeObject->setTag("arme");
    blade = bladeObject->addComponent<Rigidbody>();
    blade->setGravityScale(0);
    weapon = bladeObject->addComponent<CollisionWeapon>();
    weapon->AutreJoueur = scene->enemy.bar;
    weapon->PlayerBout = scene->player.bout;
    weapon->DAMAGE = 0.3f;
    weapon->chocpowerWeapon = 2;
    weapon->chocpowerTete = 3;
    weapon->chocpowerMember = 4;
    weapon->chocpowerSmallMember = 5;
    effect = world.createObject("spark");
    // The spark starts switched off, so finding it active after a hit shows that the hit switched
    // it on.
    effect->setActive(false);
    weapon->collision = effect;
    scene->player.steering->setEnabled(false);  // keeps the stun as the hit left it
    // 51 frames of 0.02 s make 1.02 s, just past the one-second mark. Hits handed over earlier
    // would reach a blade that has no match manager yet.
    scene->frames(51);  // the blade takes the match manager after 1 s
  }
  void TearDown() override { resetProcessState(); }

  // Each part gets its own place 50 units further up, the first at y = 50, so parts do not touch
  // each other or the blade at the origin. The contact points passed to hit() are therefore
  // independent of where the part really is.
  Rigidbody* part(const std::string& tag) {
    GameObject* object = world.createObject("part " + tag + std::to_string(++parts));
    object->setTag(tag);
    object->transform()->setPosition({0, 50.0f * parts});
    auto* body = object->addComponent<Rigidbody>();
    body->setGravityScale(0);
    world.flushSpawns();
    return body;
  }
  void hit(Rigidbody* target, std::vector<Vector2> contacts = {{1, 0}}, float bladeSpeed = 0) {
    // The blade carries its speed only while the handler runs. It is stopped and put back at the
    // origin afterwards, so later frames don't let it drift and the next contact offsets are again
    // measured from (0, 0).
    blade->setVelocity({bladeSpeed, 0});
    Collision c;
    c.gameObject = target->gameObject();
    c.rigidbody = target;
    c.contacts = std::move(contacts);
    weapon->onCollisionEnter(c);
    blade->setVelocity({});
    blade->setPosition({0, 0});
  }
  // The force the last step applied to a body at rest before it.
  Vector2 pushOn(Rigidbody* target) { return target->velocity() / world.time().fixedDeltaTime; }
  float hp() const { return scene->enemy.bar->Hp; }

  World world;
  std::unique_ptr<FightScene> scene;
  Rigidbody* blade = nullptr;
  CollisionWeapon* weapon = nullptr;
  GameObject* effect = nullptr;
  int parts = 0;
};

TEST_F(CollisionWeaponTest, DamageDependsOnTheStruckPart) {
  struct Case {
    const char* tag;
    float damage;
  };
  const Case cases[] = {{"Allfaces", 0.25f}, {"membre", 0.15f}, {"pointfaible", 0.2f}, {"arme", 0}, {"sol", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    scene->enemy.bar->setHp(1);
    hit(part(c.tag));
    EXPECT_NEAR(1 - hp(), c.damage, 1e-5f);
    // Eleven steps let both the damage and the push cooldown run out, so each case starts with a
    // blade that is ready to strike.
    scene->frames(11);
  }
}

// Steps are counted from the first blow. Hits at 6, 7 and 10 steps deal damage without restarting
// the count, and the bar goes 1, 0.75, 0.5, 0.35, 0.1. The hit at 11 steps is the first to push
// again, and it restarts both timers, so the one a step later deals nothing.
TEST_F(CollisionWeaponTest, DamageAndPushHaveTheirOwnCooldowns) {
  hit(part("Allfaces"));
  EXPECT_NEAR(hp(), 0.75f, 1e-5f);

  scene->frames(3);
  hit(part("Allfaces"));  // 3 steps on: nothing
  EXPECT_NEAR(hp(), 0.75f, 1e-5f);

  scene->frames(3);
  Rigidbody* late = part("Allfaces");
  hit(late);  // 6 steps on: damage without a push, timers left running
  EXPECT_NEAR(hp(), 0.5f, 1e-5f);
  // A force becomes visible as velocity only after a step, so zero velocity is checked after one
  // frame rather than straight after the hit.
  scene->frames(1);
  EXPECT_EQ(late->velocity(), Vector2(0, 0));
  hit(part("membre"));  // so the next one deals damage too
  EXPECT_NEAR(hp(), 0.35f, 1e-5f);

  scene->frames(3);
  Rigidbody* early = part("Allfaces");
  hit(early);  // 10 steps on: damage, still no push
  EXPECT_NEAR(hp(), 0.1f, 1e-5f);
  scene->frames(1);
  EXPECT_EQ(early->velocity(), Vector2(0, 0));

  scene->enemy.bar->setHp(1);  // kept off the empty bar
  Rigidbody* pushed = part("Allfaces");
  hit(pushed);  // 11 steps on: a push, and both timers restart
  EXPECT_NEAR(hp(), 0.75f, 1e-5f);
  scene->frames(1);
  EXPECT_GT(pushed->velocity().length(), 0);
  hit(part("Allfaces"));
  EXPECT_NEAR(hp(), 0.75f, 1e-5f);
}

// A ground contact costs no health but still starts the cooldowns: a head hit 5 steps later is
// ignored, and one at 6 steps takes the usual 0.25.
TEST_F(CollisionWeaponTest, StrikingTheGroundRestartsBothTimers) {
  hit(part("sol"));
  scene->frames(5);
  hit(part("Allfaces"));
  EXPECT_EQ(hp(), 1);
  scene->frames(1);
  hit(part("Allfaces"));
  EXPECT_NEAR(hp(), 0.75f, 1e-5f);
}

TEST_F(CollisionWeaponTest, ClashStunsTheFighterAndPushesTheOtherWeapon) {
  struct Case {
    const char* name;
    float speed;
    std::vector<Vector2> contacts;
    float stun;
    Vector2 push;
  };
  // chocpowerWeapon 2; each point starts from the strength the previous one left.
  const Case cases[] = {
      {"speed 3", 3, {{1, 0}}, 15, {120, 0}},
      {"speed 30: capped", 30, {{1, 0}}, 100, {160, 0}},
      {"at rest", 0, {{0, -3}}, 0, {0, -60}},
      {"two points", 3, {{1, 0}, {0, 1}}, 30, {120, 160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.audio().resetPlayCounts();
    effect->setActive(false);
    Rigidbody* other = part("arme");
    hit(other, c.contacts, c.speed);
    EXPECT_FLOAT_EQ(scene->player.steering->stunBras, c.stun);
    // The clash sound plays once per contact point, while the spark stays at the first point even
    // when a second one follows.
    EXPECT_EQ(scene->plays("clash"), static_cast<int>(c.contacts.size()));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->position().xy(), c.contacts.front());
    scene->frames(1);
    EXPECT_THAT(pushOn(other), NearVector(c.push, 0.05f));
    scene->frames(11);
  }
}

// The contact lies 2 units from the blade, and that length multiplies the force. A limb struck at
// rest gets 2 x 10 x 4 = 80; at speed 30 the strength stops at 40, giving 320. The factors 5, 4
// and 3 are the powers the fixture set for the small member, member and head.
TEST_F(CollisionWeaponTest, BodyHitsPushByTheUnnormalisedContactOffset) {
  struct Case {
    const char* tag;
    float speed;
    float strength;
    float factor;
  };
  const Case cases[] = {
      {"pointfaible", 0, 125 / 3.0f, 5},
      {"membre", 0, 10, 4},
      {"membre", 30, 40, 4},  // capped
      {"Allfaces", 0, 50, 3},
      {"Allfaces", 3, 60, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
    world.audio().resetPlayCounts();
    effect->setActive(false);
    Rigidbody* target = part(c.tag);
    hit(target, {{2, 0}}, c.speed);
    EXPECT_EQ(scene->plays("hit"), 1);
    EXPECT_TRUE(effect->activeSelf());
    scene->frames(1);
    EXPECT_THAT(pushOn(target), NearVector(Vector2(2 * c.strength * c.factor, 0), 0.05f));
    scene->frames(11);
  }
}

TEST_F(CollisionWeaponTest, StruckObjectSwitchedOffWhenAsked) {
  weapon->OffObjectOnCollision = true;
  Rigidbody* head = part("Allfaces");
  hit(head);
  // No frame runs between the hit and this check, so the object has to be switched off inside the
  // handler itself.
  EXPECT_FALSE(head->gameObject()->activeSelf());
  scene->frames(11);
  Rigidbody* ground = part("sol");
  hit(ground);  // only struck parts and weapons are switched off
  EXPECT_TRUE(ground->gameObject()->activeSelf());
}

// The circles start 0.5 apart (distance 1 less radii 0.2 and 0.3). At 5 units per second the blade
// covers 0.1 per step, so it arrives well within the 20 frames. Exactly one blow of 0.25 is
// expected.
TEST_F(CollisionWeaponTest, RealContactWithAHeadDrainsTheBarAndPushesTheHead) {
  blade->gameObject()->addComponent<CircleCollider>()->setRadius(0.2f);
  GameObject* headObject = world.createObject("struck head");
  headObject->setTag("Allfaces");
  headObject->transform()->setPosition({1, 0});
  auto* head = headObject->addComponent<Rigidbody>();
  head->setGravityScale(0);
  headObject->addComponent<CircleCollider>()->setRadius(0.3f);
  world.flushSpawns();
  blade->setVelocity({5, 0});
  scene->frames(20);
  EXPECT_NEAR(hp(), 0.75f, 1e-5f);
  EXPECT_GT(head->velocity().x, 0);
  EXPECT_TRUE(effect->activeSelf());
}

TEST_F(CollisionWeaponTest, ABladeRestingOnALimbDrainsItAgainEachSecond) {
  // The blade falls a little onto a still limb and lies there.
  blade->gameObject()->addComponent<BoxCollider>()->setSize({0.2f, 0.2f});
  blade->setGravityScale(1);
  // The blade's lower edge is at -0.45 and the limb's top at -0.5, which leaves a drop of 0.05.
  // The limb is static, so the blow cannot push it out from under the blade.
  blade->setPosition({0, -0.35f});
  GameObject* limbObject = world.createObject("resting limb");
  limbObject->setTag("membre");
  limbObject->transform()->setPosition({0, -1});
  limbObject->addComponent<Rigidbody>()->setBodyType(BodyType::Static);
  limbObject->addComponent<BoxCollider>()->setSize({4, 1});
  world.flushSpawns();
  scene->frames(10);
  EXPECT_NEAR(hp(), 0.85f, 1e-5f) << "the blow as it landed";
  scene->frames(35);
  EXPECT_NEAR(hp(), 0.85f, 1e-5f) << "not again within the second";
  // 125 frames, or 2.5 s, have now passed since the drop. That leaves room for two repeats of 0.15
  // after the landing blow: 0.85 - 0.3 = 0.55.
  scene->frames(80);
  EXPECT_NEAR(hp(), 0.55f, 1e-5f) << "once more each second it stays";

  // Lifted off, or the limb gone, it drains no more.
  blade->setGravityScale(0);
  blade->setPosition({0, 3});
  // 120 frames are 2.4 s, long enough for two more drains if the blade still counted the limb as
  // touched.
  scene->frames(120);
  EXPECT_NEAR(hp(), 0.55f, 1e-5f);
  blade->setPosition({0, -0.35f});
  blade->setGravityScale(1);
  scene->frames(10);
  EXPECT_NEAR(hp(), 0.4f, 1e-5f);
  limbObject->setActive(false);
  scene->frames(120);
  EXPECT_NEAR(hp(), 0.4f, 1e-5f);
}

// What a blow shows and sounds like: the struck part flashes, rays burst at the contact,
// the camera shakes, heavy blows thud. None of it may change the fight.
class HitFeedbackTest : public CollisionWeaponTest {
 protected:
  void SetUp() override {
    CollisionWeaponTest::SetUp();
    GameObject* cameraObject = world.createObject("camera");
    camera = cameraObject->addComponent<Camera>();
    feedbackObject = world.createObject("HitFeedback");
    feedback = feedbackObject->addComponent<HitFeedback>();
    feedback->shake = cameraObject->addComponent<CameraShake>();
    feedback->source = feedbackObject->addComponent<SoundSource>();
    feedback->heavyClip = SoundBank::builtin().get("thud");
    world.flushSpawns();
  }
  // Adds a sprite renderer to the part, since the flash colour is kept there and a bare part has
  // nothing to show it on.
  Rigidbody* drawnPart(const std::string& tag) {
    Rigidbody* body = part(tag);
    body->gameObject()->addComponent<SpriteRenderer>();
    return body;
  }
  Camera* camera = nullptr;
  GameObject* feedbackObject = nullptr;
  HitFeedback* feedback = nullptr;
};

TEST_F(HitFeedbackTest, ABlowPlaysOutTheSameWithOrWithoutItsFeedback) {
  struct Outcome {
    float hpLost;
    Vector2 push;
    std::uint64_t draws;
    float shake;
  };
  // Runs the same blow with the feedback on or off. Full health and the same random seed before
  // each run make the outcomes comparable, and the closing 11 frames let the cooldowns expire, so
  // the second blow also damages and pushes.
  auto blow = [&](bool withFeedback) {
    feedbackObject->setActive(withFeedback);
    HitFeedback::instance = withFeedback ? feedback : nullptr;
    scene->enemy.bar->setHp(1);
    Random::seed(11);
    Rigidbody* head = drawnPart("Allfaces");
    hit(head, {{1, 0}, {0.5f, 0.5f}}, 25);
    // Read before any frame runs, because the shake dies away with time.
    const float shake = feedback->shake->amount();
    scene->frames(1);
    Outcome o{1 - hp(), pushOn(head), Random::draws(), shake};
    scene->frames(11);
    return o;
  };
  const Outcome plain = blow(false);
  const Outcome felt = blow(true);
  EXPECT_FLOAT_EQ(felt.hpLost, plain.hpLost);
  EXPECT_NEAR(felt.push.x, plain.push.x, 1e-4f);
  EXPECT_NEAR(felt.push.y, plain.push.y, 1e-4f);
  EXPECT_EQ(felt.draws, plain.draws) << "the feedback drew from the game's random numbers";
  EXPECT_EQ(plain.shake, 0);
  EXPECT_GT(felt.shake, 0) << "the blow was felt";
}

TEST_F(HitFeedbackTest, HarderBlowsFlashShakeAndSoundHarder) {
  struct Case {
    float speed;
    bool thud;
  };
  float lastReach = 0, lastShake = 0;
  // Speeds rise from case to case, so reach and shake must each beat the previous blow's values.
  // The thud is expected only at 24.
  for (Case c : {Case{0, false}, Case{6, false}, Case{24, true}}) {
    SCOPED_TRACE(c.speed);
    // Play counts add up over the loop, so the thud is judged by the difference from this starting
    // count.
    const int thuds = scene->plays("thud");
    Rigidbody* limb = drawnPart("membre");
    hit(limb, {{1, 0}}, c.speed);
    auto* look = limb->gameObject()->getComponent<SpriteRenderer>();
    EXPECT_GT(look->flash.a, 0.5f) << "the struck part flashes";
    ASSERT_EQ(feedback->activeBursts(), 1);
    EXPECT_GT(feedback->burstReach(0), lastReach);
    EXPECT_GT(feedback->shake->amount(), lastShake);
    EXPECT_EQ(scene->plays("thud") - thuds, c.thud ? 1 : 0);
    lastReach = feedback->burstReach(0);
    lastShake = feedback->shake->amount();
    scene->frames(1);
    // The shake moves only the view used for drawing; view() keeps reporting the undisturbed
    // position, and the two must differ while the shake lasts.
    EXPECT_NE(camera->drawView({1280, 720}).position, camera->view({1280, 720}).position);
    // A moment later it has all gone; the camera's own place never moved.
    scene->frames(60);
    EXPECT_EQ(look->flash.a, 0);
    EXPECT_EQ(feedback->activeBursts(), 0);
    EXPECT_EQ(feedback->shake->amount(), 0);
    EXPECT_EQ(camera->drawView({1280, 720}).position, camera->view({1280, 720}).position);
    EXPECT_EQ(camera->transform()->position().xy(), Vector2{});
  }
}

}  // namespace

