#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "weapons/WeaponRig.h"
#include "weapons/grappin.h"

namespace {

// A hook held in a free-moving arm, with its two claws and its rope.
struct HookRig : WeaponRig {
  grappin* hook = nullptr;
  Rigidbody* body = nullptr;
  Rigidbody* arm = nullptr;
  GameObject* wall = nullptr;
  GameObject* prop = nullptr;  // untagged

  HookRig() {
    arm = handBody;
    arm->setBodyType(BodyType::Dynamic);
    arm->setGravityScale(0);
    GameObject* o = weaponAt("Grappin");
    body = o->getComponent<Rigidbody>();
    hook = o->addComponent<grappin>();
    hook->handling.joyStick = stick();
    hook->bras = hand;
    hook->speed = 200;
    hook->reel = 6;
    hook->shoot = 10;
    hook->GrabStatic = claws("GrabStatic");
    hook->GrabShoot = claws("GrabShoot");
    hook->GrabJoint = holdInHand(o);
    hook->filDuGrappin = world.createObject("Rope", o)->addComponent<LineRenderer>();
    hook->PowerAbility = SoundBank::builtin().get("whoosh");
    wall = world.createObject("Wall");
    wall->setTag("mur");
    prop = world.createObject("Prop");
    prop->setTag("Untagged");
    step(WeaponControl::kWarmUpSteps + 5);
  }
  GameObject* claws(const char* name) {
    GameObject* c = world.createObject(name, hook->gameObject());
    c->addComponent<CircleCollider>();
    c->addComponent<SpriteRenderer>();
    return c;
  }
  bool shown(GameObject* claw) const { return claw->getComponent<SpriteRenderer>()->enabled(); }
  bool ropeOut() const { return hook->filDuGrappin->gameObject()->activeSelf(); }
  void shoot() { flick({0, 0.25f}); }
  // Holds the hook where it is, as if stuck, for n steps.
  void hold(Vector2 at, int n) {
    for (int i = 0; i < n; ++i) {
      body->setPosition(at);
      body->setVelocity({});
      step();
    }
  }
};

class GrappinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::OnePlayer = true;
  }
  void TearDown() override { resetProcessState(); }
};

TEST_F(GrappinTest, HookThatHitsNothingComesHome59StepsAfterTheShot) {
  HookRig r;
  EXPECT_TRUE(r.hook->isGrab);
  EXPECT_FALSE(r.ropeOut());
  EXPECT_FALSE(r.shown(r.hook->GrabShoot));
  r.shoot();
  EXPECT_EQ(r.plays("whoosh"), 1);
  EXPECT_FALSE(r.hook->isGrab);
  EXPECT_TRUE(r.ropeOut());
  EXPECT_TRUE(r.shown(r.hook->GrabShoot));
  EXPECT_FALSE(r.shown(r.hook->GrabStatic));
  EXPECT_FALSE(r.hook->GrabJoint->enabled());
  r.step();
  EXPECT_GT(r.hook->Distance, 0.1f);

  r.step(56);
  EXPECT_FALSE(r.hook->isGrab);
  r.step();
  EXPECT_TRUE(r.hook->isGrab);
  EXPECT_FALSE(r.ropeOut());
  EXPECT_TRUE(r.shown(r.hook->GrabStatic));
  EXPECT_TRUE(r.hook->GrabJoint->enabled());
  r.step();
  EXPECT_LT(r.hook->Distance, 0.1f);  // back in the hand
}

TEST_F(GrappinTest, AnchoredHookReelsTheArmInAndComesHomeWhenClose) {
  HookRig r;
  r.shoot();
  r.hold({6, 0}, 1);
  r.hook->onCollisionEnter(touching(r.wall));
  EXPECT_EQ(r.hook->GrabCount, 600);  // six units of rope, a hundred steps each
  EXPECT_EQ(r.body->linearDrag(), 100);
  EXPECT_EQ(r.hook->timeGrab, 200);
  r.hook->onCollisionEnter(touching(r.wall));  // later contacts only restart the recall
  EXPECT_EQ(r.hook->GrabCount, 600);

  // The hand is reeled at the reel's speed, never dragged further in a step than the
  // forearm can follow.
  float armBefore = r.arm->position().x;
  r.hold({6, 0}, 1);
  EXPECT_NEAR(r.arm->position().x - armBefore, 6 * std::log(6.0f) * 0.02f, 0.02f);

  float before = r.hook->Distance;
  r.hold({6, 0}, 10);
  EXPECT_LT(r.hook->Distance, before - 0.3f);  // the arm is drawn towards the hook
  int steps = 0;
  while (!r.hook->isGrab && steps < 199) {
    r.hold({6, 0}, 1);
    ++steps;
  }
  EXPECT_TRUE(r.hook->isGrab);
  EXPECT_LT(steps, 190);  // on distance, not on the recall
  EXPECT_GT(r.arm->position().x, 3.9f);
}

TEST_F(GrappinTest, UntaggedContactSendsTheHookHomeAndDropsAPendingShot) {
  HookRig r;
  r.shoot();
  r.step(3);
  r.hook->PlayEffect();  // pending while the hook is out
  r.hook->onCollisionEnter(touching(r.prop));
  EXPECT_TRUE(r.hook->isGrab);
  EXPECT_FALSE(r.hook->handling.directionChosen);
  r.step(2);
  EXPECT_EQ(r.plays("whoosh"), 1);
}

TEST_F(GrappinTest, HookKeptOutByContactAfterContactStillComesHome) {
  HookRig r;
  r.shoot();
  int steps = 0;
  while (!r.hook->isGrab && steps < 1000) {
    if (steps % 150 == 0) r.hook->onCollisionEnter(touching(r.wall));  // restarts the recall each time
    r.hold({1.5f, 8}, 1);  // stuck out of reach of the arm
    ++steps;
  }
  EXPECT_TRUE(r.hook->isGrab);
  EXPECT_LT(steps, 1000);
}

}  // namespace
