#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/Jambe.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"

namespace {

constexpr int kRagdollLayer = 9;

// A fixed hip with two legs hanging from it and a foot under each leg, steered by a
// stick. The parts do not collide with each other, as in a fighter.
class JambeTest : public ::testing::Test {
 protected:
  World world;
  JoyStick* stick = nullptr;
  PlayerDirection* steer = nullptr;
  Jambe* legA = nullptr;
  Jambe* legB = nullptr;
  HingeJoint* hipA = nullptr;
  HingeJoint* hipB = nullptr;
  HingeJoint* ankleA = nullptr;
  HingeJoint* ankleB = nullptr;

  GameObject* part(const std::string& name, Vector2 at, BodyType type) {
    GameObject* o = world.createObject(name);
    o->setLayer(kRagdollLayer);
    o->transform()->setPosition(Vector3(at));
    auto* body = o->addComponent<Rigidbody>();
    body->setBodyType(type);
    body->setGravityScale(0);
    o->addComponent<BoxCollider>()->setSize({0.3f, 1});
    return o;
  }
  HingeJoint* hinge(GameObject* o, GameObject* to) {
    auto* h = o->addComponent<HingeJoint>();
    h->setConnectedBody(to->getComponent<Rigidbody>());
    h->setAnchor({0, 0.5f});
    return h;
  }
  Jambe* leg(GameObject* hip, GameObject* bout, const std::string& name, float x, int state, HingeJoint*& hipOut,
             HingeJoint*& ankleOut) {
    GameObject* o = part(name, {x, -1}, BodyType::Dynamic);
    GameObject* foot = part(name + "Foot", {x, -2}, BodyType::Dynamic);
    hipOut = hinge(o, hip);
    ankleOut = hinge(foot, o);
    auto* j = o->addComponent<Jambe>();
    j->rb = o->getComponent<Rigidbody>();
    j->state = state;
    j->DirectionBras = bout;
    j->pied = foot;
    j->revSpeed = 150;
    return j;
  }

  void SetUp() override {
    Log::setEcho(false);
    world.physics().setLayerCollision(kRagdollLayer, kRagdollLayer, false);
    stick = world.createObject("stick")->addComponent<JoyStick>();
    GameObject* bout = world.createObject("bout");
    steer = bout->addComponent<PlayerDirection>();
    steer->Joystick = stick;
    GameObject* hip = part("hip", {0, 0}, BodyType::Static);
    legA = leg(hip, bout, "legA", -0.2f, 1, hipA, ankleA);
    legB = leg(hip, bout, "legB", 0.2f, 2, hipB, ankleB);
    legA->jambe2 = legB->gameObject();
    legB->jambe2 = legA->gameObject();
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
};

void expectLimits(const HingeJoint* h, float min, float max, const std::string& what) {
  EXPECT_EQ(h->limits().min, min) << what;
  EXPECT_EQ(h->limits().max, max) << what;
}

TEST_F(JambeTest, EndJointLimitsFollowTheSteering) {
  struct Case {
    const char* what;
    Vector2 stick;
    float weapon;
    float minA, maxA, minB, maxB;
  };
  const Case cases[] = {
      {"stick fully left", {-0.25f, 0}, 0, -45, 0, -45, 0},
      {"stick fully right", {0.25f, 0}, 0, 0, 90, 0, 90},
      {"weapon steered right", {0, 0}, 0.5f, 0, 90, 0, 90},
      {"weapon barely right", {0, 0}, 0.05f, -45, 0, -45, 0},  // below +0.1 counts as not right
      {"released", {0, 0}, 0, -40, 0, 0, 40},                  // by state: A in 1, B in 2
  };
  for (const Case& c : cases) {
    stick->inputVector = Vector3(c.stick);
    legA->WeaponMoove = legB->WeaponMoove = {c.weapon, 0};
    steps(2);
    expectLimits(ankleA, c.minA, c.maxA, c.what);
    expectLimits(ankleB, c.minB, c.maxB, c.what);
  }
}

TEST_F(JambeTest, LegsSwingInOppositeSensesAndReverseAtFortyFiveDegrees) {
  // This engine measures hinge angles counter-clockwise, so a leg in state 1 (sense -1)
  // swings towards +45 when its rate is negative.
  legA->revSpeed = legB->revSpeed = -150;
  stick->inputVector = {0.25f, 0, 0};
  float lowest = 0, highest = 0;
  int reversalsA = 0;
  int lastA = legA->state;
  bool sameBefore = false;
  for (int i = 0; i < 400; ++i) {
    steps(1);
    float a = hipA->jointAngle();
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
    if (legA->state != lastA) {
      ++reversalsA;
      lastA = legA->state;
      // A leg turns back only once it is past 45 degrees on its side.
      EXPECT_GT(std::fabs(a), 45) << "step " << i;
    }
    // The pair may agree for the one step in which they turn, never longer.
    bool same = legA->state == legB->state;
    EXPECT_FALSE(same && sameBefore) << "step " << i;
    sameBefore = same;
  }
  EXPECT_GE(reversalsA, 4);
  // Past 45 the legs still carry some swing before the new sense wins.
  EXPECT_GT(highest, 45);
  EXPECT_LT(highest, 65);
  EXPECT_LT(lowest, -45);
  EXPECT_GT(lowest, -65);
}

TEST_F(JambeTest, GentleSteeringDoesNotReverseTheSwing) {
  legA->revSpeed = legB->revSpeed = -150;
  stick->inputVector = {0.1f, 0.25f, 0};  // mostly upward, upward steering off: x 0.37
  steer->ColTime = 0;
  steps(100);
  EXPECT_EQ(legA->state, 1);
  EXPECT_EQ(legB->state, 2);
  EXPECT_EQ(legA->direction, -1);
  EXPECT_EQ(legB->direction, 1);
}

}  // namespace
