// One physics step of hanging chains of boxes on motorised hinges: through the engine
// (objects, components, World::runFrame) and, for comparison, the same bodies and
// joints in a bare b2World, so the engine's overhead shows.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/Physics.h"
#include "engine/core/World.h"

namespace {

constexpr int kLinksPerChain = 8;
constexpr float kLinkLength = 0.8f;
constexpr float kLinkThickness = 0.2f;
constexpr float kChainSpacing = 10;
constexpr float kMotorSpeed = 45;  // degrees per second, alternating in sign
constexpr float kMotorTorque = 20;

// Motors without limits keep the chains moving; sleeping is off in both worlds so that
// every step does the same work however long the benchmark runs.
void buildEngineChains(World& world, int bodies) {
  for (int c = 0; c < bodies / kLinksPerChain; ++c) {
    GameObject* root = world.createObject("chain");
    root->transform()->setPosition({c * kChainSpacing, 20});
    Rigidbody* previous = nullptr;
    for (int i = 0; i < kLinksPerChain; ++i) {
      GameObject* link = world.createObject("link", root);
      link->transform()->setLocalPosition({(i + 0.5f) * kLinkLength, 0});
      auto* rb = link->addComponent<Rigidbody>();
      link->addComponent<BoxCollider>()->setSize({kLinkLength, kLinkThickness});
      auto* hinge = link->addComponent<HingeJoint>();
      hinge->setConnectedBody(previous);  // the first link hangs from the world
      hinge->setAnchor({-kLinkLength / 2, 0});
      hinge->setUseMotor(true);
      hinge->setMotorSpeed(i % 2 ? kMotorSpeed : -kMotorSpeed);
      hinge->setMaxMotorTorque(kMotorTorque);
      previous = rb;
    }
  }
  world.flushSpawns();
}

void buildBareChains(b2World& world, int bodies) {
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape box;
  box.SetAsBox(kLinkLength / 2, kLinkThickness / 2);
  for (int c = 0; c < bodies / kLinksPerChain; ++c) {
    b2Body* previous = ground;
    for (int i = 0; i < kLinksPerChain; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(c * kChainSpacing + (i + 0.5f) * kLinkLength, 20);
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.density = 1;
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
      b2MassData md;
      body->GetMassData(&md);
      float scale = 1 / md.mass;  // 1 kg, as the engine's Rigidbody gives
      md.mass = 1;
      md.I *= scale;
      body->SetMassData(&md);
      b2RevoluteJointDef jd;
      jd.Initialize(previous, body, b2Vec2(c * kChainSpacing + i * kLinkLength, 20));
      jd.enableMotor = true;
      jd.motorSpeed = (i % 2 ? kMotorSpeed : -kMotorSpeed) * b2_pi / 180;
      jd.maxMotorTorque = kMotorTorque;
      world.CreateJoint(&jd);
      previous = body;
    }
  }
}

void BM_PhysicsStepEngine(benchmark::State& state) {
  World world;
  world.physics().nativeWorld()->SetAllowSleeping(false);
  buildEngineChains(world, static_cast<int>(state.range(0)));
  world.runFrame(0.02f);  // the hinges are made in the first step
  for (auto _ : state) world.runFrame(0.02f);
  state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsStepEngine)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  world.SetAllowSleeping(false);
  buildBareChains(world, static_cast<int>(state.range(0)));
  for (auto _ : state) world.Step(0.02f, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
