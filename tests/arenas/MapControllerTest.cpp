/*
 * Builds two fighters, a camera with two rival controllers and a hidden arena template, then shows
 * a copy of the template at x = 100 and checks what the copy's controller did. Because the
 * template stays at the origin, the places where the fighters land tell whether the copy used its
 * own marks or the template's. The scene is built afresh for both values of the camera switch.
 */
#include <gtest/gtest.h>

#include "arenas/MapController.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/cameraDualJoystick.h"
#include "fighter/camerafollow.h"

namespace {

// A fighter: a root with one body a little above it.
GameObject* fighter(World& world, const std::string& name, Vector2 at) {
  GameObject* root = world.createObject(name);
  root->transform()->setPosition(at);
  GameObject* chest = world.createObject("Corps", root);
  chest->transform()->setLocalPosition({0, 1});
  chest->addComponent<Rigidbody>()->setGravityScale(0);
  chest->addComponent<CircleCollider>()->setRadius(0.3f);
  return root;
}

TEST(MapControllerTest, TheStartedArenaPutsBothFightersOnItsOwnMarksAndPicksTheCamera) {
  for (bool otherCam : {false, true}) {
    SCOPED_TRACE(otherCam);
    World world;
    GameObject* player = fighter(world, "Perso", {0, 0});
    GameObject* enemy = fighter(world, "Perso Enemy", {1, 0});
    GameObject* camera = world.createObject("Main Camera");
    auto* dual = camera->addComponent<cameraDualJoystick>();
    auto* follow = camera->addComponent<camerafollow>();
    // The first camera controller starts on and the second off, so the switch set to true has to
    // flip both, and set to false has to leave both alone.
    follow->setEnabled(false);

    // The arena template, hidden as the set-up keeps it.
    GameObject* map = world.createObject("Map 1");
    GameObject* playerMark = world.createObject("PlayerStart", map);
    playerMark->transform()->setLocalPosition({-6, 2});
    GameObject* enemyMark = world.createObject("EnemyStart", map);
    enemyMark->transform()->setLocalPosition({6, 3});
    GameObject* bg = world.createObject("Background", map);
    bg->setActive(false);
    auto* controller = map->addComponent<MapController>();
    controller->StartingplayerPos = playerMark->transform();
    controller->StartingEnemyPos = enemyMark->transform();
    controller->StartingPlayer = player;
    controller->StartingEnemy = enemy;
    controller->bg = bg;
    controller->CamTransform = camera->transform();
    controller->UseOtherCam = otherCam;
    map->setActive(false);
    world.runFrame(0.02f);

    // What the set-up does: a copy of the template, placed elsewhere, shown.
    GameObject* arena = world.instantiate(map, Vector3{100, 0, 0}, 0);
    arena->setActive(true);
    world.runFrame(0.02f);
    world.runFrame(0.02f);

    // The copy's marks are at 100 - 6 = 94 and 100 + 6 = 106. The template's marks would have
    // given -6 and 6.
    EXPECT_EQ(player->transform()->position().xy(), Vector2(94, 2));
    EXPECT_EQ(enemy->transform()->position().xy(), Vector2(106, 3));
    // The bodies went along.
    Rigidbody* chest = player->transform()->child(0)->gameObject()->getComponent<Rigidbody>();
    EXPECT_NEAR((chest->position() - Vector2(94, 3)).length(), 0, 1e-3f);
    EXPECT_TRUE(arena->transform()->find("Background")->gameObject()->activeSelf());
    // The copy showed its own background, and the one the template's field was set to stays
    // hidden.
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(dual->enabled(), !otherCam);
    EXPECT_EQ(follow->enabled(), otherCam);
  }
}

}  // namespace
