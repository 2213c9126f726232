#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

// Set only between SetUp() and TearDown(). Components reach the list through this pointer because
// they have no link to the fixture.
std::vector<std::string>* g_events = nullptr;

void record(const std::string& event) {
  if (g_events) g_events->push_back(event);
}

class Recorder : public ComponentOf<Recorder> {
 public:
  // May be set after addComponent(), since awake comes later, at a flush, a frame or an
  // activation. It is also copied with the component, so a clone reports under the same name.
  std::string label = "r";
  void awake() override { record(label + ".awake"); }
  void onEnable() override { record(label + ".enable"); }
  void start() override { record(label + ".start"); }
  void physicsStep() override { record(label + ".step"); }
  void update() override { record(label + ".update"); }
  void lateUpdate() override { record(label + ".late"); }
  void onDisable() override { record(label + ".disable"); }
  void onDestroy() override { record(label + ".destroy"); }
};

// A Recorder whose steps can be marked idle.
class Dozer : public ComponentOf<Dozer> {
 public:
  void physicsStep() override { record("dozer.step"); }
  void update() override { record("dozer.update"); }
  void doze(bool idle) { setPhysicsStepIdle(idle); }
};

// Spawns a child object with a Recorder during its first update.
class Spawner : public ComponentOf<Spawner> {
 public:
  bool spawned = false;
  void update() override {
    if (spawned) return;
    spawned = true;
    auto* o = world().createObject("late");
    o->addComponent<Recorder>()->label = "late";
    // Written after the child is complete, so its place before "late.awake" proves that creating
    // an object doesn't wake it on the spot.
    record("spawned");
  }
};

class Counter : public ComponentOf<Counter> {
 public:
  // invoke() and its relatives look methods up by name, so a method has to be bound here before it
  // can be scheduled.
  Counter() {
    bindMethod("tick", &Counter::tick);
    bindMethod("once", &Counter::once);
  }
  // The physics step at each call, which lets a test check the exact step and not just the number
  // of calls.
  std::vector<long> tickSteps;
  int onceCalls = 0;
  void tick() { tickSteps.push_back(world().time().physicsStepCount); }
  void once() { ++onceCalls; }
};

class Waiter : public ComponentOf<Waiter> {
 public:
  int gameWaitsDone = 0;
  int realWaitsDone = 0;
  int frames = 0;
  // Waits in game time, which stands still at time scale zero; realWait() differs only in the
  // clock it waits on.
  Routine gameWait() {
    co_await WaitSeconds{0.1f};
    ++gameWaitsDone;
  }
  Routine realWait() {
    co_await WaitRealSeconds{0.1f};
    ++realWaitsDone;
  }
  // Counts before it first suspends, so starting it already adds one and each later frame adds
  // another.
  Routine everyFrame() {
    while (true) {
      ++frames;
      co_await NextFrame{};
    }
  }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // The world is a member and is destroyed after this, so callbacks that run then find no list and
  // are dropped.
  void TearDown() override { g_events = nullptr; }
  // The default frame is as long as one physics step, so at normal speed frames and steps count
  // alike.
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
  // Declared before the world, so it is destroyed after it.
  std::vector<std::string> events;
  World world;
};

TEST_F(WorldTest, LifecycleRunsInOrderAndObjectsMadeDuringAFrameJoinAtTheNextBoundary) {
  auto* o = world.createObject("a");
  o->addComponent<Recorder>()->label = "a";
  o->addComponent<Spawner>();
  world.flushSpawns();
  // A flush wakes and enables but doesn't start; start waits for the first frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable"}));

  events.clear();
  frames(1);
  // Start before the first step; the late object is created in update, wakes at once
  // after the update phase, starts before late update and is not updated this frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.step", "a.update", "spawned", "late.awake",
                                              "late.enable", "late.start", "a.late", "late.late"}));

  events.clear();
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.disable", "a.enable"}));  // no second awake or start

  events.clear();
  world.destroy(o);
  EXPECT_TRUE(events.empty());  // destruction waits for the end of the frame
  frames(1);
  EXPECT_EQ(events.back(), "a.destroy");
  EXPECT_FALSE(world.isAlive(o));
}

TEST_F(WorldTest, InactiveObjectsWakeOnlyWhenActivatedAndDisabledComponentsStartLater) {
  auto* parent = world.createObject("parent");
  auto* child = world.createObject("child", parent);
  child->addComponent<Recorder>()->label = "c";
  // Switched off before the first flush, so the child has never been awake when the frames run.
  parent->setActive(false);
  frames(2);
  EXPECT_TRUE(events.empty());
  parent->setActive(true);
  // No frame runs in between: activating the parent wakes the child within the call.
  EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.enable"}));

  auto* other = world.createObject("other");
  auto* rec = other->addComponent<Recorder>();
  rec->label = "d";
  // A disabled component on an active object still awakes, but its start is held back until it is
  // enabled.
  rec->setEnabled(false);
  events.clear();
  frames(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "d.awake"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "d.start"), 0);
  rec->setEnabled(true);
  frames(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "d.start"), 1);
}

TEST_F(WorldTest, RepeatingCallFiresOnStepCountsAndKeepsFiringWhileDisabled) {
  auto* counter = world.createObject("c")->addComponent<Counter>();
  world.flushSpawns();
  // 0.5 s at 0.02 s a step is 25 steps, so the calls fall on steps 25, 50 and 75. The single call
  // at 0.3 s is over by step 15.
  counter->invokeRepeating("tick", 0.5f, 0.5f);
  counter->invoke("once", 0.3f);
  frames(25);
  ASSERT_EQ(counter->tickSteps, (std::vector<long>{25}));
  EXPECT_EQ(counter->onceCalls, 1);
  counter->setEnabled(false);
  frames(50);
  EXPECT_EQ(counter->tickSteps, (std::vector<long>{25, 50, 75}));
  EXPECT_TRUE(counter->isInvoking("tick"));
  EXPECT_FALSE(counter->isInvoking("once"));
  counter->cancelInvoke("tick");
  // These frames pass step 100, where a fourth call would have come.
  frames(30);
  EXPECT_EQ(counter->tickSteps.size(), 3u);
}

// A zero time scale (a pause) and a held clock (an advert over the game) both stop game
// time but not real time; the hold leaves the scale as it was.
TEST_F(WorldTest, TimeScaleZeroOrAHeldClockStopsGameTimeButNotRealTime) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "time scale 0");
    World world;
    auto* counter = world.createObject("c")->addComponent<Counter>();
    auto* waiter = counter->gameObject()->addComponent<Waiter>();
    world.flushSpawns();
    counter->invoke("once", 0.05f);
    waiter->startRoutine("game", waiter->gameWait());
    waiter->startRoutine("real", waiter->realWait());
    if (held)
      world.time().held = true;
    else
      world.time().timeScale = 0;
    for (int i = 0; i < 20; ++i) world.runFrame(0.02f);
    EXPECT_EQ(world.time().physicsStepCount, 0);
    EXPECT_EQ(world.time().time, 0);
    EXPECT_NEAR(world.time().realtime, 0.4, 1e-6);
    EXPECT_EQ(counter->onceCalls, 0);
    EXPECT_EQ(waiter->gameWaitsDone, 0);
    EXPECT_EQ(waiter->realWaitsDone, 1);
    EXPECT_EQ(world.time().timeScale, held ? 1 : 0);

    world.time().timeScale = 1;
    world.time().held = false;
    for (int i = 0; i < 6; ++i) world.runFrame(0.02f);
    EXPECT_EQ(world.time().physicsStepCount, 6);
    EXPECT_EQ(counter->onceCalls, 1);
    EXPECT_EQ(waiter->gameWaitsDone, 1);
  }
}

TEST_F(WorldTest, LongFramesAreCappedAndRunSeveralSteps) {
  frames(1, 0.1f);
  EXPECT_EQ(world.time().physicsStepCount, 5);
  frames(1, 5.0f);  // a stall counts as a third of a second
  EXPECT_NEAR(world.time().time, 0.1 + 1.0 / 3.0, 1e-6);
  // 0.1 + 0.3333 s holds 21 whole steps of 0.02 s; the remaining 0.0133 s is too short for
  // another.
  EXPECT_EQ(world.time().physicsStepCount, 21);
}

TEST_F(WorldTest, RoutinesStopByNameAndWithTheirObject) {
  auto* o = world.createObject("w");
  auto* waiter = o->addComponent<Waiter>();
  world.flushSpawns();
  waiter->startRoutine("tick", waiter->everyFrame());
  EXPECT_EQ(waiter->frames, 1);  // the first step runs at once
  frames(3);
  EXPECT_EQ(waiter->frames, 4);
  // A name that isn't running leaves the other routines alone.
  waiter->stopRoutine("other");
  EXPECT_TRUE(waiter->isRoutineRunning("tick"));
  waiter->stopRoutine("tick");
  frames(3);
  EXPECT_EQ(waiter->frames, 4);

  waiter->startRoutine("tick", waiter->everyFrame());
  o->setActive(false);
  frames(2);
  // The restart added its one immediate count, then deactivation ended the routine before a frame
  // could add more.
  EXPECT_EQ(waiter->frames, 5);
  EXPECT_FALSE(waiter->isRoutineRunning("tick"));
}

// A component that points at another object of its own tree.
class Pointer : public ComponentOf<Pointer> {
 public:
  GameObject* target = nullptr;
  Recorder* recorder = nullptr;
  int value = 0;
  // The copied pointers still refer to the original tree. remap() turns those that lead to a
  // copied object or component into its copy and leaves the others as they are. A new pointer
  // field needs its own line here; plain values like the number don't.
  void onCloned(const CloneMap& map) override {
    map.remap(target);
    map.remap(recorder);
  }
};

TEST_F(WorldTest, InstantiateCopiesFieldsChildrenAndRemapsInnerReferences) {
  auto* tmpl = world.createObject("fighter");
  tmpl->setTag("blue");
  tmpl->setLayer(8);
  auto* hand = world.createObject("hand", tmpl);
  hand->transform()->setLocalPosition({1, 2, 0});
  auto* rec = hand->addComponent<Recorder>();
  rec->label = "hand";
  auto* outside = world.createObject("outside");
  auto* ptr = tmpl->addComponent<Pointer>();
  ptr->target = hand;
  ptr->recorder = rec;
  ptr->value = 7;
  // A second component of the same type shows that copies keep both their number and their order.
  auto* ptr2 = tmpl->addComponent<Pointer>();
  ptr2->target = outside;
  // The copy takes over this flag, so its components stay asleep until it is activated.
  tmpl->setActive(false);
  world.flushSpawns();
  events.clear();

  GameObject* copy = world.instantiate(tmpl, {10, 0, 0}, 0);
  EXPECT_EQ(copy->name(), "fighter");
  EXPECT_EQ(copy->tag(), "blue");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_FALSE(copy->activeSelf());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copiedHand = copy->transform()->child(0)->gameObject();
  // The copy's place (10, 0, 0) plus the hand's local (1, 2, 0).
  EXPECT_EQ(copiedHand->transform()->position(), (Vector3{11, 2, 0}));
  auto pointers = copy->getComponents<Pointer>();
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0]->value, 7);
  EXPECT_EQ(pointers[0]->target, copiedHand);
  EXPECT_EQ(pointers[0]->recorder, copiedHand->getComponent<Recorder>());
  EXPECT_EQ(pointers[1]->target, outside);  // references out of the tree are kept
  EXPECT_TRUE(events.empty());              // an inactive copy does not wake
  copy->setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"hand.awake", "hand.enable"}));
}

// A copy placed under a part of its own original copies the tree as it was before the
// call, once, rather than walking into itself.
TEST_F(WorldTest, CopyUnderItsOwnDescendantCopiesTheTreeAsItWas) {
  auto* root = world.createObject("root");
  auto* arm = world.createObject("arm", root);
  auto* hand = world.createObject("hand", arm);
  world.createObject("finger", hand);
  hand->setActive(false);
  world.flushSpawns();
  // Counts the object itself and its whole subtree, inactive objects included.
  auto count = [](const GameObject* o) {
    int n = 0;
    std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
      ++n;
      for (Transform* c : g->transform()->children()) walk(c->gameObject());
    };
    walk(o);
    return n;
  };
  // The tree grows between the rounds: 4 objects become 8 with the copy under the hand, then 8
  // become 16 with the copy under the root. This is why the count is taken afresh each time.
  for (GameObject* under : {hand, root}) {
    int before = count(root);
    GameObject* copy = world.instantiate(root, under);
    EXPECT_EQ(copy->transform()->parent(), under->transform());
    EXPECT_EQ(count(copy), before);
    EXPECT_EQ(count(root), 2 * before);
    EXPECT_NE(copy->transform()->find("arm/hand/finger"), nullptr);
    // Activity follows the new place: under the inactive hand the whole copy is off.
    EXPECT_EQ(copy->activeInHierarchy(), under->activeInHierarchy());
    // The hand's own flag was off and is copied, so it stays off even in the copy under the active
    // root.
    EXPECT_FALSE(copy->transform()->find("arm/hand")->gameObject()->activeInHierarchy());
  }
}

TEST_F(WorldTest, DelayedDestroyAndObjectRef) {
  auto* o = world.createObject("fx");
  ObjectRef ref(o);
  // 0.1 s is five frames: alive after four, gone after the fifth. The reference then tests false,
  // where a plain pointer would dangle.
  world.destroy(o, 0.1f);
  frames(4);
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, FindByNameTagAndType) {
  auto* a = world.createObject("GameManager");
  a->setTag("GameManager");
  a->addComponent<Counter>();
  auto* hidden = world.createObject("hidden");
  hidden->addComponent<Counter>();
  hidden->setActive(false);
  world.flushSpawns();
  EXPECT_EQ(world.find("GameManager"), a);
  // Lookup by name passes over inactive objects; the search by type includes them when given true.
  EXPECT_EQ(world.find("hidden"), nullptr);
  EXPECT_EQ(world.findWithTag("GameManager"), a);
  EXPECT_EQ(world.findObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Counter>(true).size(), 2u);
}

TEST_F(WorldTest, SceneLoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  SceneRegistry::add("test-scene-a", [](World& w) { w.createObject("from-a")->addComponent<Recorder>()->label = "a"; });
  SceneRegistry::add("test-scene-b", [](World& w) { w.createObject("from-b"); });
  world.loadSceneNow("test-scene-a");
  auto* keeper = world.createObject("keeper");
  world.keepAcrossScenes(keeper);
  frames(1);
  events.clear();
  world.loadScene("test-scene-b");
  // loadScene() has only noted the request, so the old scene is still there until the frame ends.
  EXPECT_NE(world.find("from-a"), nullptr);
  frames(1);
  EXPECT_EQ(world.find("from-a"), nullptr);
  EXPECT_NE(world.find("from-b"), nullptr);
  EXPECT_EQ(world.find("keeper"), keeper);
  EXPECT_EQ(world.sceneName(), "test-scene-b");
  // Nothing in the new scene records, so the last event is the old scene's recorder being
  // destroyed.
  EXPECT_EQ(events.back(), "a.destroy");
}

// Notes, as it is switched off, whether its object is going away.
class TeardownProbe : public ComponentOf<TeardownProbe> {
 public:
  void onDisable() override { record(std::string(gameObject()->name()) + (gameObject()->isDestroyed() ? ".teardown" : ".off")); }
};

TEST_F(WorldTest, ComponentsSwitchedOffByATeardownSeeTheirObjectGoing) {
  // A bomb switched off by the scene unloading must not go off, and must not reach into
  // an object of another root freed before it: it tells the two apart by isDestroyed.
  SceneRegistry::add("test-scene-probes", [](World& w) {
    for (const char* name : {"first", "second"}) w.createObject(name)->addComponent<TeardownProbe>();
    w.createObject("child", w.find("second"))->addComponent<TeardownProbe>();
  });
  world.loadSceneNow("test-scene-probes");
  frames(1);
  GameObject* first = world.find("first");
  first->setActive(false);
  first->setActive(true);
  world.destroy(world.find("child"));
  frames(1);
  world.loadSceneNow("test-scene-probes");
  EXPECT_EQ(events, (std::vector<std::string>{"first.off", "child.teardown", "first.teardown", "second.teardown"}));
}

TEST(TransformTest, ParentChainComposesPositionRotationAndMirror) {
  World world;
  auto* root = world.createObject("root");
  auto* child = world.createObject("child", root);
  root->transform()->setPosition({5, 0, 0});
  root->transform()->setRotation(90);
  // The parent's quarter turn carries local (1, 0) to (0, 1), giving (5, 1) in the world, and the
  // angles add up to 100.
  child->transform()->setLocalPosition({1, 0, 0});
  child->transform()->setLocalRotation(10);
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(child->transform()->rotation(), 100, 1e-4);

  // World setters work back through the parent: under a rotation of 90, a world angle of -30 is a
  // local one of -120.
  child->transform()->setPosition({0, 0, 0});
  EXPECT_NEAR(child->transform()->position().x, 0, 1e-5);
  child->transform()->setRotation(-30);
  EXPECT_NEAR(child->transform()->rotation(), -30, 1e-4);

  root->transform()->setRotation(0);
  // Mirroring x turns the offset round, 5 - 1 = 4, and reverses the sense of rotation, so 20 reads
  // as -20.
  root->transform()->setLocalScale({-1, 1, 1});
  child->transform()->setLocalPosition({1, 0, 0});
  child->transform()->setLocalRotation(20);
  EXPECT_NEAR(child->transform()->position().x, 4, 1e-5);
  EXPECT_NEAR(child->transform()->rotation(), -20, 1e-4);
}

// The write-back path of physics must leave the very bits the general setters and
// getters leave, with the parent in the world (turned, mirrored, scaled, flat), deeper
// or absent, and the parent's turn changing between calls.
TEST(TransformTest, PlacingInTheWorldGivesTheGeneralPathsBits) {
  World world;
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  std::mt19937 rng(5);
  auto value = [&](float range) { return (static_cast<float>(rng() % 20001) / 10000.0f - 1.0f) * range; };
  struct Chain {
    GameObject* top;
    GameObject* body;
  };
  auto chain = [&](int depth) {
    GameObject* top = depth > 0 ? world.createObject("top") : nullptr;
    GameObject* parent = top;
    for (int i = 1; i < depth; ++i) parent = world.createObject("level", parent);
    return Chain{top, world.createObject("body", parent)};
  };
  for (int depth : {0, 1, 2}) {
    Chain fast = chain(depth), general = chain(depth);
    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " step " << step);
      // Now and then the levels above move, turn (past a half turn too) or mirror.
      if (depth > 0 && step % 7 == 0) {
        const Vector3 at{value(20), value(20), value(3)};
        const float turn = step % 21 == 0 ? 0.0f : value(400);
        const Vector3 scale{step % 3 == 0 ? -1.0f : 1.0f + value(0.5f), step % 5 == 0 ? 0.0f : 1.0f, 1};
        for (GameObject* top : {fast.top, general.top}) {
          top->transform()->setLocalPosition(at);
          top->transform()->setLocalRotation(turn);
          top->transform()->setLocalScale(scale);
        }
      }
      const Vector2 xy{value(50), value(50)};
      const float degrees = value(720);
      const float z = value(2);
      fast.body->transform()->setLocalPosition({0, 0, z});
      general.body->transform()->setLocalPosition({0, 0, z});
      const Transform::WorldPose2D placed = fast.body->transform()->placeInWorld(xy, degrees);
      Transform* g = general.body->transform();
      g->setPosition({xy.x, xy.y, g->positionZ()});
      g->setRotation(degrees);
      const Vector3 local = fast.body->transform()->localPosition(), expected = g->localPosition();
      EXPECT_EQ(bits(local.x), bits(expected.x));
      EXPECT_EQ(bits(local.y), bits(expected.y));
      EXPECT_EQ(bits(local.z), bits(expected.z));
      EXPECT_EQ(bits(fast.body->transform()->localRotation()), bits(g->localRotation()));
      EXPECT_EQ(bits(placed.position.x), bits(g->position().x));
      EXPECT_EQ(bits(placed.position.y), bits(g->position().y));
      EXPECT_EQ(bits(placed.rotation), bits(g->rotation()));
    }
  }
}

// Activity through the parents is kept, not walked: after every change of a flag, a
// parent, a copy or a destruction it must still agree with the flags up the chain.
TEST_F(WorldTest, KeptActivityAgreesWithTheFlagsUpTheChainThroughEveryChange) {
  std::vector<GameObject*> pool;
  for (int i = 0; i < 12; ++i) pool.push_back(world.createObject("o" + std::to_string(i)));
  world.flushSpawns();
  // The slow but plain answer: active only if no flag from the object up to its root is off.
  auto walked = [](const GameObject* o) {
    for (const Transform* t = o->transform(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) return false;
    return true;
  };
  // A fixed seed and plain remainders give the same run on every platform, so a failing step
  // number can be reproduced. Library distributions could differ.
  std::mt19937 dice(5);
  for (int step = 0; step < 400; ++step) {
    GameObject* a = pool[dice() % pool.size()];
    GameObject* b = pool[dice() % pool.size()];
    switch (dice() % 5) {
      // Two of the five faces flip a flag, so this comes up twice as often as the other changes.
      case 0: case 1: a->setActive(!a->activeSelf()); break;
      case 2: a->transform()->setParent(b->transform()); break;  // refused when it would loop
      case 3: a->transform()->setParent(nullptr); break;
      case 4:
        // Only the root of a copy joins the pool, although its subtree may be large; the bound
        // keeps the pool small.
        if (pool.size() < 30) {
          pool.push_back(world.instantiate(a, b));  // b may lie inside a's tree, or be a
        } else {
          world.destroy(a);
          // Destruction takes effect at the end of a frame. Objects below the destroyed one may go
          // with it, so the pool is cleared of every dead entry before it is read again.
          frames(1);
          pool.erase(std::remove_if(pool.begin(), pool.end(), [&](GameObject* o) { return !world.isAlive(o); }),
                     pool.end());
        }
        break;
    }
    // Checked after every step, so the first mismatch stops the test at the change that caused it.
    for (GameObject* o : pool) ASSERT_EQ(o->activeInHierarchy(), walked(o)) << o->name() << " at step " << step;
  }
}

// Components are called only in the phases they override, and a class derived from a
// component again is called in the phases it adds.
class LateSpawner : public Spawner {
 public:
  // The base is ComponentOf<Spawner>, which names the parent class and not this one, so the added
  // phase has to be found for the derived type.
  void lateUpdate() override { record("late-spawner.late"); }
};

// On its armed update, wakes one object and puts others (its own among them) to sleep.
class Switcher : public ComponentOf<Switcher> {
 public:
  bool armed = false;
  std::vector<GameObject*> wake, sleep;
  void update() override {
    if (!armed) return;
    armed = false;
    record(gameObject()->name() + ".switch");
    for (GameObject* o : wake) o->setActive(true);
    for (GameObject* o : sleep) o->setActive(false);
  }
};

// A pass keeps the components that were active between passes; changes of activity
// made inside the pass still count in it for the objects it has not reached yet.
TEST_F(WorldTest, ActivityChangedDuringAPassCountsForTheObjectsAfter) {
  auto recorder = [&](const std::string& name, GameObject* o = nullptr) {
    if (!o) o = world.createObject(name);
    o->addComponent<Recorder>()->label = name;
    return o;
  };
  GameObject* early = recorder("early");
  GameObject* a = world.createObject("a");
  auto* first = a->addComponent<Switcher>();
  recorder("a", a);  // after the switcher on the same object
  GameObject* asleep = recorder("asleep");
  GameObject* awake = recorder("awake");
  GameObject* b = world.createObject("b");
  auto* second = b->addComponent<Switcher>();
  GameObject* last = recorder("last");
  world.flushSpawns();
  frames(1);  // everybody started
  early->setActive(false);
  asleep->setActive(false);
  last->setActive(false);
  frames(1);  // the pass keeps only the active ones
  first->armed = second->armed = true;
  first->wake = {early, asleep};
  first->sleep = {awake, a};
  second->wake = {last};
  events.clear();
  frames(1);
  std::vector<std::string> updates;
  for (const std::string& e : events)
    if (e.ends_with(".update") || e.ends_with(".switch")) updates.push_back(e);
  // early woke behind the pass, a's recorder went to sleep with its object.
  EXPECT_EQ(updates, (std::vector<std::string>{"a.switch", "asleep.update", "b.switch", "last.update"}));
  events.clear();
  frames(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "early.update"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "awake.update"), 0);
}

TEST_F(WorldTest, ADerivedComponentIsCalledInThePhasesItAdds) {
  world.createObject("a")->addComponent<LateSpawner>();
  world.flushSpawns();
  frames(1);
  // The inherited update also spawns a recorder, but that one reports "late.late" and doesn't
  // disturb the count.
  EXPECT_EQ(std::count(events.begin(), events.end(), "late-spawner.late"), 1);
}

TEST_F(WorldTest, AnIdleComponentMissesOnlyItsStepsAndComesBackInItsPlace) {
  world.createObject("a")->addComponent<Recorder>()->label = "a";
  GameObject* middle = world.createObject("middle");
  auto* dozer = middle->addComponent<Dozer>();
  middle->addComponent<Recorder>()->label = "m";
  world.createObject("c")->addComponent<Recorder>()->label = "c";
  world.flushSpawns();
  frames(1);
  auto steps = [&] {
    events.clear();
    frames(1);
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.ends_with(".step") || e == "dozer.update") out.push_back(e);
    return out;
  };
  dozer->doze(true);
  EXPECT_EQ(steps(), (std::vector<std::string>{"a.step", "m.step", "c.step", "dozer.update"}));
  middle->setActive(false);  // the lists are rebuilt; the flag holds
  middle->setActive(true);
  EXPECT_EQ(steps(), (std::vector<std::string>{"a.step", "m.step", "c.step", "dozer.update"}));
  dozer->doze(false);
  EXPECT_EQ(steps(), (std::vector<std::string>{"a.step", "dozer.step", "m.step", "c.step", "dozer.update"}));
}

}  // namespace
