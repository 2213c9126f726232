#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "match/DestroyPlayer.h"

namespace {

Rigidbody* part(World& world, const std::string& name, Vector2 at) {
  GameObject* o = world.createObject(name);
  o->transform()->setPosition(at);
  auto* body = o->addComponent<Rigidbody>();
  body->setGravityScale(0);
  o->addComponent<CircleCollider>()->setRadius(0.2f);
  return body;
}

// The trap frees the parts but pushes nothing, however it is turned: its forward axis
// has no part in the plane.
TEST(DestroyPlayerTest, OnlyThePlayerBreaksApartAndNothingIsPushed) {
  for (const char* toucher : {"Player", "Ball"}) {
    SCOPED_TRACE(toucher);
    bool breaks = std::string(toucher) == "Player";
    World world;
    // Fighter parts far from the trap, hinged together.
    Rigidbody* torso = part(world, "Torso", {20, 20});
    Rigidbody* arm = part(world, "Arm", {21, 20});
    Rigidbody* face = part(world, "Face", {20, 21});
    auto* hinge = arm->gameObject()->addComponent<HingeJoint>();
    hinge->setConnectedBody(torso);

    GameObject* trap = world.createObject("Trap");
    trap->transform()->setRotation(90);  // a push along its x axis would go up
    trap->addComponent<BoxCollider>()->setSize({2, 2});
    auto* destroy = trap->addComponent<DestroyPlayer>();
    destroy->AllObjects = {hinge};
    destroy->face = face;
    destroy->speed = 100;

    Rigidbody* incoming = part(world, toucher, {-3, 0});
    incoming->setVelocity({10, 0});
    LogCapture log;
    for (int i = 0; i < 30; ++i) world.runFrame(0.02f);

    EXPECT_EQ(log.count("Enter"), breaks ? 1 : 0);
    EXPECT_EQ(hinge->enabled(), !breaks);
    EXPECT_EQ(hinge->isConnected(), !breaks);
    for (Rigidbody* part : {arm, face}) {
      EXPECT_NEAR(part->velocity().x, 0, 1e-3f);
      EXPECT_NEAR(part->velocity().y, 0, 1e-3f);
    }
  }
}

}  // namespace
