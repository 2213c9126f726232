/*
 * Runs small scenes through a World in frames of 0.02 s and checks what the physics does to them:
 * contact and trigger reports, layers, joints, drags, effectors, queries and the hash of the body
 * state. A test builds its objects, runs frames so that joints and contacts come to exist, then
 * compares positions, velocities or logged reports with values worked out by hand. The small
 * components ahead of the fixture either log what they are told or act on the world from inside a
 * callback. Some of their results live in globals, which outlast the components that write them
 * and so are reset before use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/core/World.h"

namespace {

// Keeps each Collision by value, because a report arrives by reference and the tests read it
// frames later. Triggers hand over just the other collider, so those lists hold bare pointers that
// the tests compare for identity. The order of the entries is the order of the calls.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  std::vector<Collision> enters, exits;
  std::vector<Collider*> triggerEnters, triggerExits;
  void onCollisionEnter(const Collision& c) override { enters.push_back(c); }
  void onCollisionExit(const Collision& c) override { exits.push_back(c); }
  void onTriggerEnter(Collider* other) override { triggerEnters.push_back(other); }
  void onTriggerExit(Collider* other) override { triggerExits.push_back(other); }
};

// Switches its own object off when it lands.
class OffOnLanding : public ComponentOf<OffOnLanding> {
 public:
  // Switching off happens while the step's reports are still being handed out, so listeners added
  // to the same object after this one should hear nothing of the same landing.
  void onCollisionEnter(const Collision&) override { gameObject()->setActive(false); }
};

// Globals rather than members: the scene load frees the components that count, and the totals have
// to be readable afterwards. The test sets both to zero before it builds its boxes.
int g_loads = 0;
int g_toldAfterLoad = 0;

// Replaces the whole scene from inside a report.
class SceneLoaderOnLanding : public ComponentOf<SceneLoaderOnLanding> {
 public:
  // The count goes up first and the load comes last, because loading replaces the scene this
  // component lives in. Code added after the load must not touch members or the game object.
  void onCollisionEnter(const Collision&) override {
    ++g_loads;
    world().loadSceneNow("physics-test-empty");
  }
};

class CountsLanding : public ComponentOf<CountsLanding> {
 public:
  void onCollisionEnter(const Collision&) override { ++g_toldAfterLoad; }
};

// Each hears one report only.
std::vector<std::string> g_heard;
class HearsCollisionExit : public ComponentOf<HearsCollisionExit> {
 public:
  void onCollisionExit(const Collision&) override { g_heard.push_back("collision exit"); }
};
class HearsTriggerEnter : public ComponentOf<HearsTriggerEnter> {
 public:
  void onTriggerEnter(Collider*) override { g_heard.push_back("trigger enter"); }
};
class HearsTriggerExit : public ComponentOf<HearsTriggerExit> {
 public:
  void onTriggerExit(Collider*) override { g_heard.push_back("trigger exit"); }
};
// Overrides no report; a class derived from it again does.
class Deaf : public ComponentOf<Deaf> {};
// Its ComponentOf base was instantiated for Deaf, not for this class, so nothing in that base
// names the type that has the override. The report must still be found on the derived class.
class HearsThroughDeaf : public Deaf {
 public:
  void onCollisionEnter(const Collision&) override { g_heard.push_back("collision enter"); }
};

// Drags its body around a circle with movePosition / moveRotation every step.
class Dragger : public ComponentOf<Dragger> {
 public:
  // Public so that the test can compare the body with the place asked for in the step that has
  // just run.
  Vector2 target;
  float targetRotation = 0;
  int steps = 0;
  // The counter rises before it is used, so the first target is already 0.2 rad round the circle:
  // (2 + 1.5 cos 0.2, 3 + 1.5 sin 0.2), about (3.47, 3.30), turned by 7°. Each later step moves
  // the target by about 0.3 units, some 15 units per second, so any drag velocity left in the body
  // would show clearly.
  void physicsStep() override {
    ++steps;
    target = Vector2{2, 3} + Vector2{std::cos(steps * 0.2f), std::sin(steps * 0.2f)} * 1.5f;
    targetRotation = steps * 7.0f;
    auto* rb = getComponent<Rigidbody>();
    rb->movePosition(target);
    rb->moveRotation(targetRotation);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;

  // A frame of 0.02 s makes one physics step, so the tests can turn a frame count into time: 50
  // frames are one second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
  // A static slab whose top face is y = 0.
  GameObject* ground(int layer = 0) {
    GameObject* g = world.createObject("ground");
    // The slab is 1 high and centred half a unit down, which puts its top at 0. It spans x from
    // -20 to 20 and has no Rigidbody, so it stays where it is.
    g->transform()->setPosition({0, -0.5f});
    g->addComponent<BoxCollider>()->setSize({40, 1});
    g->setLayer(layer);
    return g;
  }
  // The position is a world position even under a parent. With a root at (5, 0), asking for (5,
  // 10) gives the box the local position (0, 10). The transform is placed before the body is
  // added, so the body starts there.
  GameObject* box(Vector2 position, Vector2 size = {1, 1}, GameObject* parent = nullptr) {
    GameObject* o = world.createObject("box", parent);
    o->transform()->setPosition(position);
    o->addComponent<Rigidbody>();
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
  }
};

TEST_F(PhysicsTest, LandingReportsOneEnterAndOneExitWithPointsAndVelocity) {
  GameObject* g = ground();
  auto* groundLog = g->addComponent<ContactLog>();
  // The body and its collider on different objects: both hear of the contact.
  GameObject* body = world.createObject("body");
  body->transform()->setPosition({0, 3});
  auto* rb = body->addComponent<Rigidbody>();
  auto* bodyLog = body->addComponent<ContactLog>();
  GameObject* foot = world.createObject("foot", body);
  foot->transform()->setLocalPosition({0.5f, 0});
  auto* footBox = foot->addComponent<BoxCollider>();
  footBox->setSize({0.5f, 0.5f});
  auto* footLog = foot->addComponent<ContactLog>();

  // Stops on the frame of the first report, so the checks below see the landing itself. The fall
  // takes about 0.75 s, or some 38 frames; the limit of 100 only keeps a failure from looping for
  // ever.
  for (int i = 0; i < 100 && groundLog->enters.empty(); ++i) frames(1);
  ASSERT_EQ(groundLog->enters.size(), 1u);
  const Collision& fromGround = groundLog->enters[0];
  EXPECT_EQ(fromGround.collider, footBox);
  EXPECT_EQ(fromGround.gameObject, foot);
  EXPECT_EQ(fromGround.rigidbody, rb);
  EXPECT_EQ(fromGround.otherCollider, g->getComponent<BoxCollider>());
  ASSERT_FALSE(fromGround.contacts.empty());
  // The foot is 0.5 wide and centred at x = 0.5, so it touches the ground between 0.25 and 0.75;
  // the bounds add a margin of 0.01 at each end.
  for (Vector2 p : fromGround.contacts) {
    EXPECT_NEAR(p.y, 0, 0.05f);
    EXPECT_GE(p.x, 0.24f);
    EXPECT_LE(p.x, 0.76f);
  }
  // Dropped 2.75 m: about 7.3 m/s at impact.
  EXPECT_LT(fromGround.relativeVelocity.y, -6.5f);
  // The same contact seen from the other side: the ground is now the object met, it has no body to
  // name, and the relative velocity has the opposite sign. The body's own object holds no
  // collider, yet it must get the same report as the foot.
  for (ContactLog* log : {bodyLog, footLog}) {
    ASSERT_EQ(log->enters.size(), 1u);
    EXPECT_EQ(log->enters[0].gameObject, g);
    EXPECT_EQ(log->enters[0].otherCollider, footBox);
    EXPECT_EQ(log->enters[0].rigidbody, nullptr);
    EXPECT_GT(log->enters[0].relativeVelocity.y, 6.5f);
  }

  frames(30);  // resting: no more reports
  EXPECT_EQ(groundLog->enters.size(), 1u);
  EXPECT_TRUE(footBox->isTouching(g->getComponent<BoxCollider>()));
  EXPECT_TRUE(groundLog->exits.empty());

  // Jumps the body clear of the ground, so the contact ends without a bounce or a slide. One frame
  // must be enough for the exit, which carries no points because nothing touches any more.
  rb->setPosition({0, 5});
  frames(1);
  for (ContactLog* log : {groundLog, bodyLog, footLog}) {
    ASSERT_EQ(log->exits.size(), 1u);
    EXPECT_TRUE(log->exits[0].contacts.empty());
    EXPECT_EQ(log->enters.size(), 1u);
  }
  EXPECT_FALSE(footBox->isTouching(g->getComponent<BoxCollider>()));
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitAndLetsBodiesThrough) {
  GameObject* zone = world.createObject("zone");
  auto* zoneBox = zone->addComponent<BoxCollider>();
  zoneBox->setSize({2, 0.5f});
  zoneBox->setIsTrigger(true);
  auto* zoneLog = zone->addComponent<ContactLog>();
  GameObject* ball = world.createObject("ball");
  ball->transform()->setPosition({0, 3});
  ball->addComponent<Rigidbody>();
  auto* ballCircle = ball->addComponent<CircleCollider>();
  auto* ballLog = ball->addComponent<ContactLog>();

  // 80 frames are 1.6 s, in which a free fall covers about 12.5 units. That takes the ball from 3
  // through the zone, whose lower edge is at -0.25, and far beyond the -2 checked at the end, so
  // both the enter and the exit are over by then.
  frames(80);
  ASSERT_EQ(zoneLog->triggerEnters.size(), 1u);
  ASSERT_EQ(zoneLog->triggerExits.size(), 1u);
  EXPECT_EQ(zoneLog->triggerEnters[0], ballCircle);
  ASSERT_EQ(ballLog->triggerEnters.size(), 1u);
  EXPECT_EQ(ballLog->triggerEnters[0], zoneBox);
  EXPECT_EQ(ballLog->triggerExits.size(), 1u);
  EXPECT_TRUE(zoneLog->enters.empty());
  EXPECT_TRUE(ballLog->enters.empty());
  EXPECT_LT(ball->transform()->position().y, -2);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhoLandsAndWhoFallsThrough) {
  world.physics().setLayerCollision(8, 9, false);
  // Asked with the layers the other way round: the matrix is symmetric, so switching off 8 with 9
  // also switches off 9 with 8.
  EXPECT_FALSE(world.physics().layersCollide(9, 8));
  EXPECT_TRUE(world.physics().layersCollide(8, 10));
  ground(8);
  struct Case { int layer; bool lands; };
  std::vector<std::pair<Case, GameObject*>> cases;
  float x = -5;
  for (Case c : {Case{9, false}, Case{10, true}, Case{8, true}}) {
    GameObject* b = box({x, 2});
    b->setLayer(c.layer);
    cases.emplace_back(c, b);
    x += 5;
  }
  // Long enough to tell the two outcomes apart: a box that lands rests with its centre at 0.5,
  // half its height, while one that passes through is about 10 units below the ground.
  frames(80);
  for (auto& [c, b] : cases) {
    float y = b->transform()->position().y;
    if (c.lands)
      EXPECT_NEAR(y, 0.5f, 0.05f) << "layer " << c.layer;
    else
      EXPECT_LT(y, -2) << "layer " << c.layer;
  }
}

TEST_F(PhysicsTest, LayerChangeDuringContactEndsItAndTheBodyFallsThrough) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject*)> separate;
  };
  // Two ways to end a contact that already exists. The first moves the box to layer 9, which the
  // ground's layer 8 was told to ignore from the start; the second leaves both objects alone and
  // switches off the pair 8 and 0, relying on the box still being on layer 0.
  const std::vector<Case> cases = {
      {"object moves to a layer the ground ignores", [](World&, GameObject* b) { b->setLayer(9); }},
      {"matrix stops its layers colliding", [](World& w, GameObject*) { w.physics().setLayerCollision(8, 0, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh world, because the second one changes the layer matrix and would
    // otherwise leave its change to any case added after it.
    World w;
    w.physics().setLayerCollision(8, 9, false);
    GameObject* g = w.createObject("ground");
    g->transform()->setPosition({0, -0.5f});
    g->addComponent<BoxCollider>()->setSize({40, 1});
    g->setLayer(8);
    auto* groundLog = g->addComponent<ContactLog>();
    GameObject* b = w.createObject("box");
    b->transform()->setPosition({0, 1});
    b->addComponent<Rigidbody>();
    b->addComponent<BoxCollider>();
    auto* boxLog = b->addComponent<ContactLog>();
    for (int i = 0; i < 60; ++i) w.runFrame(0.02f);
    ASSERT_EQ(groundLog->enters.size(), 1u);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);

    c.separate(w, b);
    w.runFrame(0.02f);
    EXPECT_EQ(groundLog->exits.size(), 1u);
    EXPECT_EQ(boxLog->exits.size(), 1u);
    // 40 frames are 0.8 s, a free fall of about 3.1, which takes the box from 0.5 to well under
    // -1. A body that stayed resting after losing its contact would fail here. The counts below
    // also show that the exit is not repeated and no second enter follows.
    for (int i = 0; i < 40; ++i) w.runFrame(0.02f);
    EXPECT_LT(b->transform()->position().y, -1);
    EXPECT_EQ(groundLog->enters.size(), 1u);
    EXPECT_EQ(groundLog->exits.size(), 1u);
  }
}

TEST_F(PhysicsTest, HingeMotorTurnsInDegreesAndStopsAtLiveLimits) {
  GameObject* pivot = world.createObject("pivot");
  pivot->addComponent<Rigidbody>()->setBodyType(BodyType::Static);
  GameObject* arm = box({0.5f, 0}, {1, 0.2f});
  arm->getComponent<Rigidbody>()->setGravityScale(0);
  auto* hinge = arm->addComponent<HingeJoint>();
  hinge->setConnectedBody(pivot->getComponent<Rigidbody>());
  // The arm is 1 long and centred at x = 0.5, so its local point (-0.5, 0) lies on the pivot at
  // the world origin. Gravity is off for the arm, which leaves the motor and the limits as the
  // only things turning it.
  hinge->setAnchor({-0.5f, 0});
  hinge->setUseMotor(true);
  hinge->setMotorSpeed(90);
  hinge->setMaxMotorTorque(1000);
  hinge->setUseLimits(true);
  hinge->setLimits(-30, 45);

  frames(10);
  ASSERT_TRUE(hinge->isConnected());
  EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
  EXPECT_NEAR(hinge->jointAngle(), 90 * 0.02f * 10, 2);
  EXPECT_NEAR(hinge->connectedAnchor().x, 0, 1e-4f);  // worked out from the anchor

  // At 90° per second, these 1.8 s would add 162° to the 18° already turned, so the arm has ample
  // time to reach the upper limit and must be held there.
  frames(90);
  EXPECT_NEAR(hinge->jointAngle(), 45, 1);
  EXPECT_NEAR(arm->transform()->rotation(), 45, 1);
  EXPECT_NEAR(Vector2::distance(hinge->worldAnchor(), {0, 0}), 0, 0.01f);
  EXPECT_FLOAT_EQ(hinge->limits().min, -30);
  EXPECT_FLOAT_EQ(hinge->limits().max, 45);

  // Both the narrowed limit and the reversed motor are set on a joint that already exists, and
  // must act without it being made again. Going from about 21° to -30° takes some 0.57 s, well
  // inside the 60 frames given.
  hinge->setLimits(-30, 20);
  frames(20);
  // Pushed back inside a narrowed limit, Box2D stops within its 2° angular slop.
  EXPECT_NEAR(hinge->jointAngle(), 21, 1.1f);
  hinge->setMotorSpeed(-90);
  frames(60);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1);
}

TEST_F(PhysicsTest, MovePositionLandsOnTheTargetInOneStepAndKeepsThePriorVelocity) {
  struct Case {
    const char* name;
    Vector2 colliderOffset;  // off-centre mass makes the body origin orbit its centre
    Vector2 velocity;
    float spin;
  };
  // The two cases differ in what the move has to preserve. Covering (0.6, -0.4) in one step needs
  // a speed of about 36 units per second, which must be gone afterwards, leaving the earlier
  // velocity and spin. The second case adds an offset collider, so the body's origin is not its
  // centre of mass.
  for (Case c : {Case{"at rest", {0, 0}, {0, 0}, 0}, Case{"moving and spinning", {0.5f, 0}, {2, 1}, 180}}) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* o = w.createObject("mover");
    auto* rb = o->addComponent<Rigidbody>();
    // Without this, drag would slow the 180° per second spin during the step, and the final
    // comparison could not be this tight.
    rb->setAngularDrag(0);
    o->addComponent<BoxCollider>()->setOffset(c.colliderOffset);
    w.runFrame(0.02f);
    // Replaces whatever the first frame's gravity left in the body, so the case at rest really
    // starts from zero. Gravity stays on during the move: one step of it is worth about -0.196, so
    // the tolerance of 1e-4 on y shows that it does not end up in the kept velocity.
    rb->setVelocity(c.velocity);
    rb->setAngularVelocity(c.spin);
    rb->movePosition({0.6f, -0.4f});
    w.runFrame(0.02f);
    EXPECT_NEAR(rb->position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(rb->position().y, -0.4f, 1e-4f);
    EXPECT_NEAR(o->transform()->position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), c.spin, 1e-3f);
  }
}

TEST_F(PhysicsTest, BodyMovedByCodeReportsItsNewPlaceBeforeTheStepAndADragFromThereKeepsIt) {
  // A fighter put on a start mark by moving its root: its hand's drag, worked out from
  // the hand body's place in the same frame, must start from the mark.
  GameObject* root = world.createObject("root");
  root->transform()->setPosition({-7, 0});
  GameObject* hand = box({-7, 0}, {0.2f, 0.2f}, root);
  auto* rb = hand->getComponent<Rigidbody>();
  rb->setGravityScale(0);
  frames(2);
  root->transform()->setPosition({0, 0});
  root->transform()->setRotation(90);
  // No frame has run since the root moved, so this asks the body for a place the simulation has
  // not stepped to yet. A stale answer would be (-7, 0), and the drag below would then aim at
  // (-6.9, 0) instead of (0.1, 0).
  EXPECT_LT((rb->position() - Vector2(0, 0)).length(), 1e-4f);
  EXPECT_NEAR(wrapDegrees(rb->rotation()), 90, 1e-3f);
  rb->movePosition(rb->position() + Vector2{0.1f, 0});
  frames(1);
  EXPECT_LT((rb->position() - Vector2(0.1f, 0)).length(), 1e-3f);
  EXPECT_LT((hand->transform()->position().xy() - Vector2(0.1f, 0)).length(), 1e-3f);
  // After the step the body is read again.
  rb->setVelocity({1, 0});
  frames(1);
  EXPECT_NEAR(rb->position().x, 0.1f + 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, DraggingEveryStepTracksTheTargetAndGravityDoesNotBuildUp) {
  GameObject* o = box({2, 3});
  o->addComponent<BoxCollider>()->setOffset({0.6f, 0.2f});  // uneven mass
  auto* rb = o->getComponent<Rigidbody>();
  auto* drag = o->addComponent<Dragger>();
  // Checked after every step rather than once at the end, so a lag that later evens out is caught
  // too. The wanted rotation reaches 280°, past a half turn, so the difference is wrapped and
  // angles a full turn apart count as equal.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    ASSERT_NEAR(rb->position().x, drag->target.x, 1e-3f) << "step " << i;
    ASSERT_NEAR(rb->position().y, drag->target.y, 1e-3f) << "step " << i;
    ASSERT_NEAR(wrapDegrees(rb->rotation() - drag->targetRotation), 0, 0.05f) << "step " << i;
  }
  // If gravity had been kept in the velocity, 40 steps would have added up to about 7.8 units per
  // second. Once the dragging stops, a single step of ordinary gravity, about -0.196, is all there
  // should be.
  EXPECT_NEAR(rb->velocity().length(), 0, 1e-3f);
  drag->setEnabled(false);
  frames(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsHoldTheFrozenAxesUnderForceAndTorque) {
  struct Case {
    const char* name;
    Constraints constraints;
    bool xHeld, yHeld, rotationHeld;
  };
  const std::vector<Case> cases = {
      {"none", Constraints::None, false, false, false},
      {"x", Constraints::FreezePositionX, true, false, false},
      {"y", Constraints::FreezePositionY, false, true, false},
      {"rotation", Constraints::FreezeRotation, false, false, true},
      {"all", Constraints::FreezeAll, true, true, true},
  };
  std::vector<Rigidbody*> bodies;
  // The bodies stand 10 apart in the order of the cases, so body i starts at x = 10 i, which the
  // checks below work out again, and the bodies do not run into each other.
  float x = 0;
  for (const Case& c : cases) {
    auto* rb = box({x, 0})->getComponent<Rigidbody>();
    rb->setGravityScale(0);
    rb->setConstraints(c.constraints);
    bodies.push_back(rb);
    x += 10;
  }
  frames(1);
  for (int i = 0; i < 25; ++i) {
    for (Rigidbody* rb : bodies) {
      rb->addForce({20, 20});
      rb->addTorque(5);
    }
    frames(1);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Rigidbody* rb = bodies[i];
    float startX = 10.0f * static_cast<float>(i);
    // A held axis is compared almost to the last bit, so even a slow creep under the steady force
    // fails. A free axis only has to have moved clearly, which shows that a constraint holds no
    // more than it names.
    if (cases[i].xHeld) EXPECT_FLOAT_EQ(rb->position().x, startX); else EXPECT_GT(rb->position().x, startX + 1);
    if (cases[i].yHeld) EXPECT_FLOAT_EQ(rb->position().y, 0); else EXPECT_GT(rb->position().y, 1);
    if (cases[i].rotationHeld) {
      EXPECT_FLOAT_EQ(rb->rotation(), 0);
      EXPECT_FLOAT_EQ(rb->angularVelocity(), 0);
    } else {
      EXPECT_GT(rb->rotation(), 30);
    }
  }
}

TEST_F(PhysicsTest, MassIsTheSetValueWhateverTheColliders) {
  GameObject* o = box({0, 0}, {2, 2});
  GameObject* hand = world.createObject("hand", o);
  hand->transform()->setLocalPosition({1.5f, 0});
  hand->addComponent<CircleCollider>();
  auto* rb = o->getComponent<Rigidbody>();
  rb->setGravityScale(0);
  rb->setMass(3);
  frames(1);
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  // The hand has no Rigidbody of its own, so its circle belongs to the body of its parent. That
  // second collider must not alter the mass that was set.
  EXPECT_EQ(rb->attachedColliders().size(), 2u);
  // An impulse of 6 on a mass of 3 gives a speed of 2. After the mass is doubled the same impulse
  // adds only 1, making 3: changing the mass leaves the velocity alone and affects only what comes
  // later.
  rb->addForce({6, 0}, ForceMode::Impulse);
  frames(1);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
  rb->setMass(6);
  rb->addForce({6, 0}, ForceMode::Impulse);
  frames(1);
  EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);

  // The inertia scales with the mass too: a 2 x 2 plate of 3 kg has m(w² + h²)/12 = 2.
  auto* plate = box({0, 10}, {2, 2})->getComponent<Rigidbody>();
  plate->setMass(3);
  frames(1);
  EXPECT_NEAR(plate->inertia(), 2, 1e-4f);
}

TEST_F(PhysicsTest, ShapesRestOnTheGroundAtTheirExtent) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> build;
    float restingY;  // of the object's origin
  };
  // The resting height is the distance from the object's origin to the lowest point of its shape.
  // Scaling by 2 doubles the half height of 0.5 to 1. The mirrored box is lifted by an offset of
  // 0.5, equal to its half height, so its lower edge is at the origin and it rests at 0; the
  // polygon's lowest points are at 0 as well.
  const std::vector<Case> cases = {
      {"box", [](GameObject* o) { o->addComponent<BoxCollider>(); }, 0.5f},
      {"circle", [](GameObject* o) { o->addComponent<CircleCollider>()->setRadius(0.3f); }, 0.3f},
      {"vertical capsule", [](GameObject* o) { o->addComponent<CapsuleCollider>()->setSize({0.5f, 2}); }, 1.0f},
      {"horizontal capsule",
       [](GameObject* o) {
         auto* c = o->addComponent<CapsuleCollider>();
         c->setDirection(CapsuleDirection::Horizontal);
         c->setSize({2, 0.5f});
       },
       0.25f},
      {"concave polygon",
       [](GameObject* o) {
         o->addComponent<PolygonCollider>()->setPoints(
             {{-1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.3f}, {-0.5f, 0.3f}, {-0.5f, 1}, {-1, 1}});
       },
       0.0f},
      {"scaled box",
       [](GameObject* o) {
         o->transform()->setLocalScale({2, 2, 1});
         o->addComponent<BoxCollider>();
       },
       1.0f},
      {"mirrored box",
       [](GameObject* o) {
         o->transform()->setLocalScale({-1, 1, 1});
         o->addComponent<BoxCollider>()->setOffset({0.5f, 0.5f});
       },
       0.0f},
  };
  GameObject* g = world.createObject("ground");
  g->addComponent<EdgeCollider>()->setPoints({{-100, 0}, {0, 0}, {100, 0}});
  auto* groundLog = g->addComponent<ContactLog>();
  std::vector<GameObject*> objects;
  float x = -30;
  for (const Case& c : cases) {
    GameObject* o = world.createObject(c.name);
    o->transform()->setPosition({x, 2});
    o->addComponent<Rigidbody>();
    c.build(o);
    objects.push_back(o);
    x += 8;
  }
  // A ball dropped into the notch of the concave polygon (the fifth case).
  GameObject* ball = world.createObject("ball");
  // The fifth case stands at x = -30 + 4 * 8 = 2, so reordering the table means changing this. The
  // notch is 1 wide with its floor at 0.3, and the ball of radius 0.2 must come to rest at 0.5. If
  // the polygon were filled out to its convex hull, the ball would stay on top at about 1.2.
  ball->transform()->setPosition({-30 + 4 * 8, 3});
  ball->addComponent<Rigidbody>();
  ball->addComponent<CircleCollider>()->setRadius(0.2f);
  frames(120);
  for (size_t i = 0; i < cases.size(); ++i) {
    GameObject* o = objects[i];
    EXPECT_NEAR(o->transform()->position().y, cases[i].restingY, 0.03f) << cases[i].name;
    EXPECT_NEAR(wrapDegrees(o->transform()->rotation()), 0, 1) << cases[i].name;
    // Several pieces touching the ground still make one report.
    auto enters = std::count_if(groundLog->enters.begin(), groundLog->enters.end(),
                                [o](const Collision& c) { return c.gameObject == o; });
    EXPECT_EQ(enters, 1) << cases[i].name;
  }
  EXPECT_NEAR(ball->transform()->position().y, 0.3f + 0.2f, 0.03f);
}

TEST_F(PhysicsTest, PointEffectorPushesOrPullsTheBodiesInsideOnItsLayers) {
  struct Case { float magnitude; float expectedSign; };
  for (Case c : {Case{20, 1}, Case{-20, -1}}) {
    SCOPED_TRACE(c.magnitude);
    World w;
    GameObject* source = w.createObject("source");
    auto* circle = source->addComponent<CircleCollider>();
    circle->setRadius(3);
    circle->setIsTrigger(true);
    auto* effector = source->addComponent<PointEffector>();
    effector->forceMagnitude = c.magnitude;
    // All layers but 5. The masked body is as far from the centre as the inside one, so the layer
    // alone must explain why it stays still.
    effector->colliderMask = kAllLayers & ~layerBit(5);
    auto makeBody = [&](Vector2 p, int layer) {
      GameObject* o = w.createObject("body");
      o->transform()->setPosition(p);
      o->setLayer(layer);
      auto* rb = o->addComponent<Rigidbody>();
      rb->setGravityScale(0);
      o->addComponent<CircleCollider>()->setRadius(0.2f);
      return rb;
    };
    Rigidbody* inside = makeBody({1.5f, 0}, 0);
    Rigidbody* masked = makeBody({0, 1.5f}, 5);
    Rigidbody* outside = makeBody({-6, 0}, 0);
    for (int i = 0; i < 10; ++i) w.runFrame(0.02f);
    // Multiplying by the expected sign lets one bound serve both cases: a pull gives a negative x
    // velocity, and times -1 it has to exceed 0.5 just as a push does. The other two bodies are
    // compared with exactly zero, since no force at all may reach them.
    EXPECT_GT(inside->velocity().x * c.expectedSign, 0.5f);
    EXPECT_NEAR(inside->velocity().y, 0, 1e-4f);
    EXPECT_EQ(masked->velocity(), Vector2{});
    EXPECT_EQ(outside->velocity(), Vector2{});
  }
}

TEST_F(PhysicsTest, AreaEffectorPushesAlongItsTurnedDirection) {
  GameObject* zone = world.createObject("zone");
  // The quarter turn carries the push from the x axis to the y axis. A force applied in world axes
  // would show up as x velocity and fail both checks at the end.
  zone->transform()->setRotation(90);
  auto* area = zone->addComponent<BoxCollider>();
  area->setSize({4, 4});
  area->setIsTrigger(true);
  zone->addComponent<AreaEffector>()->forceMagnitude = 30;
  auto* rb = box({0.5f, 0}, {0.5f, 0.5f})->getComponent<Rigidbody>();
  rb->setGravityScale(0);
  frames(10);
  EXPECT_GT(rb->velocity().y, 1);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatingAnObjectTakesItsBodyOutUntilItComesBack) {
  GameObject* root = world.createObject("Perso");
  root->transform()->setPosition({5, 0});
  GameObject* b = box({5, 10}, {1, 1}, root);
  auto* rb = b->getComponent<Rigidbody>();
  frames(10);
  float y = rb->position().y;
  EXPECT_LT(y, 9.9f);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 5);  // written back in world space under the root

  // It is the parent that is switched off, not the box itself, so the body has to follow its
  // activity through the hierarchy. Both the body and the transform must keep the height they had.
  root->setActive(false);
  frames(10);
  EXPECT_FALSE(rb->isSimulating());
  EXPECT_FLOAT_EQ(rb->position().y, y);
  EXPECT_FLOAT_EQ(b->transform()->position().y, y);

  root->setActive(true);
  frames(5);
  EXPECT_TRUE(rb->isSimulating());
  // This also shows that the motion survives the pause. After ten steps the body falls at about
  // 1.96 per second, so five more steps cover roughly 0.25; starting again from rest they would
  // cover only about 0.05 and miss the bound of 0.2.
  EXPECT_LT(rb->position().y, y - 0.2f);
}

TEST_F(PhysicsTest, BodiesFollowWhenCodeMovesTheirObjectOrItsParent) {
  GameObject* root = world.createObject("Perso");
  GameObject* b = box({0, 10}, {1, 1}, root);
  auto* rb = b->getComponent<Rigidbody>();
  rb->setGravityScale(0);
  rb->setVelocity({1, 0});
  frames(2);
  root->transform()->translate({3, 0});
  frames(1);
  // Three steps at 1 unit per second give 0.06, and the shift of the parent adds 3. The body has
  // to take over the new place and still make its own step from there.
  EXPECT_NEAR(rb->position().x, 3 + 0.06f, 1e-4f);
  b->transform()->setRotation(30);
  frames(1);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);  // a jump keeps the motion
}

// A body at rest is not copied back and forth each step; whatever then moves a level
// above it, or puts it elsewhere in the tree, must still carry the body along.
TEST_F(PhysicsTest, ABodyAtRestFollowsEveryChangeAboveIt) {
  GameObject* root = world.createObject("Perso");
  GameObject* middle = world.createObject("middle", root);
  GameObject* other = world.createObject("other");
  other->transform()->setPosition({-5, 2});
  GameObject* b = box({1, 10}, {1, 1}, middle);
  auto* rb = b->getComponent<Rigidbody>();
  rb->setGravityScale(0);
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector2 expected;
  };
  // The changes build on one another, so their order matters. With the body at local (1, 10),
  // moving the root gives (4, 10). Turning the middle by 90° makes the offset (-10, 1), hence (-7,
  // 1). Mirroring the root flips that to (10, 1), hence (13, 1). The last case passes false to
  // keep the local pose, so under a parent at (-5, 2) the body lands on (-4, 12).
  std::vector<Case> cases = {
      {"root moved", [&] { root->transform()->setLocalPosition({3, 0, 0}); }, {4, 10}},
      {"middle turned", [&] { middle->transform()->setLocalRotation(90); }, {-7, 1}},
      {"root mirrored", [&] { root->transform()->setLocalScale({-1, 1, 1}); }, {13, 1}},
      {"moved under another parent", [&] { b->transform()->setParent(other->transform(), false); }, {-5 + 1, 2 + 10}},
  };
  frames(3);
  for (const Case& c : cases) {
    // Local pose of the body, kept from the start: (1, 10) under its parent, then under other.
    if (b->transform()->parent() == middle->transform()) b->transform()->setLocalPosition({1, 10, 0});
    frames(2);  // at rest: nothing moves between steps
    c.apply();
    frames(1);
    EXPECT_NEAR(rb->position().x, c.expected.x, 1e-4f) << c.change;
    EXPECT_NEAR(rb->position().y, c.expected.y, 1e-4f) << c.change;
  }
}

TEST_F(PhysicsTest, CopyOfAHingedTemplateHasItsOwnBodiesAndJoint) {
  GameObject* perso = world.createObject("Perso");
  perso->transform()->setPosition({0, 5});
  GameObject* upper = world.createObject("upper", perso);
  auto* upperRb = upper->addComponent<Rigidbody>();
  upperRb->setBodyType(BodyType::Kinematic);
  upper->addComponent<BoxCollider>()->setSize({0.2f, 1});
  GameObject* lower = world.createObject("lower", perso);
  lower->transform()->setLocalPosition({0, -1});
  lower->addComponent<Rigidbody>();
  lower->addComponent<BoxCollider>()->setSize({0.2f, 1});
  auto* hinge = lower->addComponent<HingeJoint>();
  hinge->setConnectedBody(upperRb);
  // The lower box hangs 1 below the upper one, so its local point (0, 0.5) is where the two meet,
  // at world (0, 4.5). In the copy the same point lies at x = 10.
  hinge->setAnchor({0, 0.5f});
  frames(1);
  ASSERT_TRUE(hinge->isConnected());

  GameObject* copy = world.instantiate(perso, Vector3{10, 5}, 0);
  GameObject* copyUpper = copy->transform()->find("upper")->gameObject();
  GameObject* copyLower = copy->transform()->find("lower")->gameObject();
  auto* copyHinge = copyLower->getComponent<HingeJoint>();
  // Checked before a frame has run: the reference must already lead to the copied upper body. Had
  // it still named the template's body, the copy would be tied to an object ten units away.
  EXPECT_EQ(copyHinge->connectedBody(), copyUpper->getComponent<Rigidbody>());
  frames(1);
  ASSERT_TRUE(copyHinge->isConnected());

  // Pushes only the copy. Its swing must stay on its own hinge, and the template, left hanging
  // straight, shows whether the two share a body or a joint.
  copyLower->getComponent<Rigidbody>()->addForce({3, 0}, ForceMode::Impulse);
  frames(30);
  EXPECT_NEAR(Vector2::distance(copyHinge->worldAnchor(), copyHinge->connectedWorldAnchor()), 0, 0.01f);
  EXPECT_NEAR(copyHinge->connectedWorldAnchor().x, 10, 0.01f);
  EXPECT_GT(std::fabs(copyHinge->jointAngle()), 5);
  EXPECT_NEAR(copyLower->transform()->position().x, 10, 1.1f);
  // The template did not feel the push.
  EXPECT_NEAR(lower->transform()->position().x, 0, 1e-3f);
  EXPECT_NEAR(hinge->jointAngle(), 0, 0.1f);
}

TEST_F(PhysicsTest, ReportsSkipObjectsSwitchedOffOrDestroyedByAnEarlierCallback) {
  GameObject* g = ground();
  auto* groundLog = g->addComponent<ContactLog>();
  GameObject* b = box({0, 1});
  // The order of these two components is the point of the test: the one that switches the object
  // off is added first, so the log after it must miss the landing. The ground is still active and
  // gets both its enter and, a frame later, its exit.
  b->addComponent<OffOnLanding>();
  auto* boxLog = b->addComponent<ContactLog>();
  for (int i = 0; i < 60 && b->activeSelf(); ++i) frames(1);
  ASSERT_FALSE(b->activeSelf());
  EXPECT_EQ(groundLog->enters.size(), 1u);
  EXPECT_TRUE(boxLog->enters.empty());
  frames(1);  // switching off ended the contact
  EXPECT_EQ(groundLog->exits.size(), 1u);
  EXPECT_TRUE(boxLog->exits.empty());

  // Two boxes land in the same step; the first report replaces the scene, freeing
  // everything the rest of that step's reports name.
  SceneRegistry::add("physics-test-empty", [](World&) {});
  g_loads = g_toldAfterLoad = 0;
  ground();
  for (float x : {-3.0f, 3.0f}) {
    GameObject* o = box({x, 1});
    // The loader comes before the counter on each box, so a count above zero would mean that a
    // report was delivered after the load, either to the next component of the same box or to the
    // other box.
    o->addComponent<SceneLoaderOnLanding>();
    o->addComponent<CountsLanding>();
  }
  frames(60);
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(g_toldAfterLoad, 0);
  EXPECT_EQ(world.find("box"), nullptr);
}

TEST_F(PhysicsTest, CollidersMoveBetweenBodiesAsRigidbodiesComeAndGo) {
  GameObject* parent = world.createObject("parent");
  parent->transform()->setPosition({0, 5});
  auto* parentBody = parent->addComponent<Rigidbody>();
  GameObject* child = world.createObject("child", parent);
  auto* circle = child->addComponent<CircleCollider>();
  frames(2);
  EXPECT_EQ(circle->attachedRigidbody(), parentBody);

  // Destroys only the component, not its object. Removal waits for the end of the frame, so a
  // frame has to run before the collider can be found without a body.
  world.destroy(parentBody);
  frames(1);
  // Without a body the collider stands still on its own.
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  EXPECT_TRUE(circle->isAttached());
  float y = child->transform()->position().y;
  frames(10);
  EXPECT_FLOAT_EQ(child->transform()->position().y, y);

  auto* childBody = child->addComponent<Rigidbody>();
  // Read straight after adding the body, with no frame between: the collider has to change hands
  // at once, not at the next step. The fall below then shows that the new body really carries it.
  EXPECT_EQ(circle->attachedRigidbody(), childBody);
  frames(10);
  EXPECT_LT(child->transform()->position().y, y - 0.1f);
}

TEST_F(PhysicsTest, AHingeBrokenAfterQuietStepsIsMadeAgain) {
  struct Case {
    const char* name;
    std::function<void(HingeJoint*, Rigidbody* other)> breakIt;
  };
  const std::vector<Case> cases = {
      {"disabled and enabled again", [](HingeJoint* h, Rigidbody*) { h->setEnabled(false); h->setEnabled(true); }},
      {"connected to another body", [](HingeJoint* h, Rigidbody* other) { h->setConnectedBody(other); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* upper = w.createObject("upper");
    upper->transform()->setPosition({0, 5});
    auto* upperBody = upper->addComponent<Rigidbody>();
    upperBody->setBodyType(BodyType::Kinematic);
    GameObject* other = w.createObject("other");
    other->transform()->setPosition({0, 3});
    auto* otherBody = other->addComponent<Rigidbody>();
    otherBody->setBodyType(BodyType::Kinematic);
    GameObject* lower = w.createObject("lower");
    lower->transform()->setPosition({0, 4});
    lower->addComponent<Rigidbody>();
    lower->addComponent<BoxCollider>();
    auto* hinge = lower->addComponent<HingeJoint>();
    hinge->setConnectedBody(upperBody);
    hinge->setAnchor({0, 0.5f});
    for (int i = 0; i < 10; ++i) w.runFrame(0.02f);
    ASSERT_TRUE(hinge->isConnected());
    c.breakIt(hinge, otherBody);
    // The joint must be gone as soon as it is broken, and it comes back only in the following
    // step. The ten frames before this let the joint settle, so the step has to notice a change on
    // a hinge that had needed no attention.
    EXPECT_FALSE(hinge->isConnected());
    w.runFrame(0.02f);
    EXPECT_TRUE(hinge->isConnected());
  }
}

TEST_F(PhysicsTest, HingeLetsGoWhenItsConnectedBodyIsDestroyed) {
  GameObject* upper = world.createObject("upper");
  upper->transform()->setPosition({0, 5});
  auto* upperBody = upper->addComponent<Rigidbody>();
  upperBody->setBodyType(BodyType::Kinematic);
  GameObject* lower = box({0, 4});
  auto* hinge = lower->addComponent<HingeJoint>();
  hinge->setConnectedBody(upperBody);
  hinge->setAnchor({0, 0.5f});
  frames(10);
  ASSERT_TRUE(hinge->isConnected());
  EXPECT_NEAR(lower->transform()->position().y, 4, 0.01f);

  // Destroys the body at the other end while the hinge still refers to it. Afterwards the hinge
  // must give null rather than an old pointer, and the lower box falls freely: in about 0.4 s it
  // drops some 0.7, from 4 to below 3.5.
  world.destroy(upper);
  frames(20);
  EXPECT_FALSE(hinge->isConnected());
  EXPECT_EQ(hinge->connectedBody(), nullptr);
  EXPECT_LT(lower->transform()->position().y, 3.5f);
}

TEST_F(PhysicsTest, CircleRadiusChangesLiveWithoutNewReports) {
  ground();
  GameObject* ball = world.createObject("ball");
  ball->transform()->setPosition({0, 0.5f});
  ball->addComponent<Rigidbody>();
  auto* circle = ball->addComponent<CircleCollider>();
  auto* log = ball->addComponent<ContactLog>();
  frames(30);
  ASSERT_EQ(log->enters.size(), 1u);
  // Grows the circle while it is touching the ground, which makes the two overlap until the ball
  // is pushed up to a height of 1. The contact never really ends, so swapping the shape must
  // produce neither an exit nor a second enter.
  circle->setRadius(1);
  frames(50);
  EXPECT_NEAR(ball->transform()->position().y, 1, 0.02f);
  EXPECT_EQ(log->enters.size(), 1u);
  EXPECT_TRUE(log->exits.empty());
}

TEST_F(PhysicsTest, RaycastAndOverlapFindTheNearestColliderOnTheMaskedLayers) {
  ground();
  GameObject* b = box({0, 2});
  b->setLayer(3);
  // Static, so that the frame below does not move it and the distances stay exact: its top is at
  // 2.5, which is 7.5 below the start of the ray.
  b->getComponent<Rigidbody>()->setBodyType(BodyType::Static);
  GameObject* zone = world.createObject("zone");
  zone->transform()->setPosition({0, 5});
  zone->addComponent<BoxCollider>()->setIsTrigger(true);
  frames(1);
  PhysicsWorld& physics = world.physics();

  // The trigger zone lies nearer to the start than the box, with its top at 5.5, yet by default
  // the ray passes through it. The later calls change one thing at a time: leaving out layer 3
  // reaches the ground at 0, and the last argument lets triggers be hit.
  auto hit = physics.raycast({0, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, b->getComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, b->getComponent<Rigidbody>());
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);

  auto past = physics.raycast({0, 10}, {0, -1}, 100, kAllLayers & ~layerBit(3));
  ASSERT_TRUE(past);
  EXPECT_NEAR(past->point.y, 0, 1e-3f);
  auto trigger = physics.raycast({0, 10}, {0, -1}, 100, kAllLayers, true);
  ASSERT_TRUE(trigger);
  EXPECT_NEAR(trigger->point.y, 5.5f, 1e-3f);
  EXPECT_FALSE(physics.raycast({0, 10}, {0, 1}));

  EXPECT_EQ(physics.overlapCircle({0, 2}, 0.1f), std::vector<Collider*>{b->getComponent<BoxCollider>()});
  EXPECT_TRUE(physics.overlapCircle({0, 2}, 0.1f, layerBit(0)).empty());
  EXPECT_TRUE(physics.overlapCircle({0, 5}, 0.1f).empty());
  EXPECT_EQ(physics.overlapCircle({0, 5}, 0.1f, kAllLayers, true).size(), 1u);
}

// Reports go only to components that override them: one override of the four is
// enough, and a class derived again from a component is told of every report.
TEST_F(PhysicsTest, ReportsReachComponentsOverridingAnyOneOfThem) {
  // The list is shared by all the listeners and outlives the test, so anything left from an
  // earlier run would break the exact comparison at the end.
  g_heard.clear();
  GameObject* zone = world.createObject("zone");
  zone->transform()->setPosition({0, 2});
  auto* zoneBox = zone->addComponent<BoxCollider>();
  zoneBox->setSize({2, 0.5f});
  zoneBox->setIsTrigger(true);
  ground();
  GameObject* b = box({0, 4});
  b->addComponent<HearsTriggerEnter>();
  b->addComponent<HearsTriggerExit>();
  b->addComponent<HearsThroughDeaf>();
  b->addComponent<HearsCollisionExit>();
  // Stops as soon as three reports are in. Their order is fixed by the heights: the box is 1 tall
  // and leaves the zone, whose lower edge is at 1.75, when its centre passes 1.25, before it lands
  // with its centre at 0.5. The jump that follows then causes the fourth report.
  for (int i = 0; i < 150 && g_heard.size() < 3; ++i) frames(1);
  b->getComponent<Rigidbody>()->setPosition({0, 8});  // off the ground, above the zone
  frames(1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"trigger enter", "trigger exit", "collision enter", "collision exit"}));
}

// Bodies are written back parents first, also once one is put under another after
// both were made; colliders without a body follow whatever moves them or a level above.
TEST_F(PhysicsTest, WriteBackAndStaticCollidersKeepUpWithTheTrees) {
  // The child is made before the body that becomes its parent, so going by the order of creation
  // would write the child first. The parent moves 0.1 per step and would then carry the child
  // along, leaving its transform 0.1 away from its simulated place.
  GameObject* child = box({2, 10});
  GameObject* parent = box({0, 10});
  for (GameObject* o : {child, parent}) o->getComponent<Rigidbody>()->setGravityScale(0);
  frames(1);
  child->transform()->setParent(parent->transform());
  parent->getComponent<Rigidbody>()->setVelocity({5, 0});
  child->getComponent<Rigidbody>()->setVelocity({0, 5});
  frames(3);
  const Vector2 written = child->transform()->position().xy(), simulated = child->getComponent<Rigidbody>()->position();
  EXPECT_NEAR(written.x, simulated.x, 1e-4f);
  EXPECT_NEAR(written.y, simulated.y, 1e-4f);

  GameObject* holder = world.createObject("holder");
  GameObject* wall = world.createObject("wall", holder);
  wall->transform()->setLocalPosition({20, 0});
  wall->addComponent<BoxCollider>()->setSize({1, 1});
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector2 at;
  };
  // These changes also add up. The wall goes from (20, 0) to (20, 5), then the holder lifts it to
  // (20, 15). Turning the holder by 90° makes the offset (-5, 20), and with the holder at (0, 10)
  // the wall ends at (-5, 30).
  const std::vector<Case> cases = {
      {"nothing", [] {}, {20, 0}},
      {"itself moved", [&] { wall->transform()->setLocalPosition({20, 5}); }, {20, 5}},
      {"holder moved", [&] { holder->transform()->setLocalPosition({0, 10}); }, {20, 15}},
      {"holder turned", [&] { holder->transform()->setLocalRotation(90); }, {-5, 30}},
  };
  for (const Case& c : cases) {
    c.apply();
    frames(2);
    EXPECT_EQ(world.physics().overlapCircle(c.at, 0.1f).size(), 1u) << c.change;
  }
  // The first place must be empty by now, so the collider has really moved and was not merely
  // added again at each new one.
  EXPECT_TRUE(world.physics().overlapCircle({20, 0}, 0.1f).empty());
}

}  // namespace

namespace {
// Ground and two boxes dropped on it, in either order, run until the first lands and the
// second is still falling.
std::uint64_t hashAfterDrop(World& w, bool boxesSwapped, const std::function<void(Rigidbody&)>& touch) {
  GameObject* g = w.createObject("ground");
  g->transform()->setPosition({0, -0.5f});
  g->addComponent<BoxCollider>()->setSize({40, 1});
  Rigidbody* bodies[2] = {};
  for (int i : {0, 1}) {
    // Swapping changes only the order of creation: the box numbered 1 has the same higher place
    // either way, and the array is filled by that number, so the touch below reaches the same box
    // in both orders.
    const int which = boxesSwapped ? 1 - i : i;
    GameObject* o = w.createObject("box");
    o->transform()->setPosition({which * 0.6f, 1.0f + which * 1.5f});
    bodies[which] = o->addComponent<Rigidbody>();
    o->addComponent<BoxCollider>();
  }
  // 20 frames are 0.4 s, a fall of about 0.8. The lower box starts with its underside at 0.5 and
  // has landed; the upper one's underside comes down from 2 to about 1.2, still clear of the first
  // box's top at 1.
  for (int i = 0; i < 20; ++i) w.runFrame(0.02f);
  // An empty function means the state is left alone. The upper box is the one handed over because
  // it is still falling, so its velocity can be altered slightly or the body put to sleep.
  if (touch) touch(*bodies[1]);
  return w.physics().bodyStateHash();
}
}  // namespace

// Equal only for the same simulation: one bit of one body's state, a body asleep or the
// bodies made in another order (the solver's order) shows.
TEST(PhysicsStateHash, EqualForTheSameSimulationAndChangedByAnyBodysBits) {
  World reference;
  const std::uint64_t same = hashAfterDrop(reference, false, {});
  struct Case {
    const char* name;
    bool swapped;
    std::function<void(Rigidbody&)> touch;
    bool equal;
  };
  const Case cases[] = {
      {"the same again", false, {}, true},
      {"falling one bit faster", false,
       [](Rigidbody& rb) { rb.setVelocity({rb.velocity().x, std::nextafter(rb.velocity().y, -1e9f)}); }, false},
      {"put to sleep", false, [](Rigidbody& rb) { rb.sleep(); }, false},
      {"the boxes made the other way round", true, {}, false},
  };
  // Each case runs in a world of its own, since the hash covers the bodies of a whole world.
  // Comparing the outcome with the expected flag lets the one equal case and the different ones
  // share a single check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    EXPECT_EQ(hashAfterDrop(w, c.swapped, c.touch) == same, c.equal);
  }
}
