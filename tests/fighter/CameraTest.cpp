/*
 * Checks the zoom and the chase of the fight camera, and a simpler camera that follows along x.
 * The fixture puts the rig and its camera on one object and gives it two fighters to watch. Tests
 * choose the mode through GameManager's static flags, place the fighters, run frames and read back
 * the camera's size and position.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/World.h"
#include "fighter/cameraDualJoystick.h"
#include "fighter/camerafollow.h"
#include "match/GameManager.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  World world;
  GameObject* camObject = nullptr;
  Camera* cam = nullptr;
  cameraDualJoystick* rig = nullptr;
  GameObject* p1 = nullptr;
  GameObject* p2 = nullptr;

  void SetUp() override {
    camObject = world.createObject("Main Camera");
    cam = camObject->addComponent<Camera>();
    rig = camObject->addComponent<cameraDualJoystick>();
    rig->cam = cam;
    rig->tailleCamera = 9;
    p1 = world.createObject("p1");
    p2 = world.createObject("p2");
    rig->Joueur = p1;
    rig->Joueur2 = p2;
  }
  // The mode flags are static and outlive the world, so they are cleared for the next test.
  void TearDown() override { setMode(false, false); }

  static void setMode(bool onePlayer, bool survival) {
    GameManager::OnePlayer = onePlayer;
    GameManager::Survival = survival;
  }
};

// The size is 11.69 at 16.9 units apart and changes by 0.2 per unit with one player, 0.25 with
// two. Ten units more give 13.69 or 14.19; at no distance it is 8.31 or 7.465.
TEST_F(CameraTest, SizeGrowsWithTheFightersDistance) {
  struct Case {
    bool onePlayer;
    float apart;
    float size;
  };
  const Case cases[] = {
      {true, 16.9f, 11.69f}, {false, 16.9f, 11.69f}, {true, 26.9f, 13.69f},
      {false, 26.9f, 14.19f}, {true, 0, 8.31f},      {false, 0, 7.465f},
  };
  for (const Case& c : cases) {
    setMode(c.onePlayer, false);
    // Diagonal, so the distance is measured in the plane and not along x alone.
    p1->transform()->setPosition({3, 1, 0});
    // The factors 0.6 and 0.8 make the straight distance exactly c.apart.
    p2->transform()->setPosition({3 + c.apart * 0.6f, 1 + c.apart * 0.8f, 0});
    world.runFrame(0.02f);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.onePlayer << " " << c.apart;
    EXPECT_FLOAT_EQ(rig->tailleCamera, cam->orthographicSize);
  }
}

TEST_F(CameraTest, SurvivalFollowsTheFirstFighterAtTheStartSize) {
  setMode(false, true);
  p1->transform()->setPosition({10, 4, 0});
  p2->transform()->setPosition({-30, 0, 0});
  for (int i = 0; i < 300; ++i) world.runFrame(0.02f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
  EXPECT_NEAR(camObject->transform()->position().x, 10, 1e-3f);
  EXPECT_NEAR(camObject->transform()->position().y, 4, 1e-3f);
}

// With one player the aim lies five sixths of the way from the second fighter to the first, here
// (5, 5); with two it is the midpoint, (3, 3). The delay of 2 shifts x alone, so the camera
// settles at x 7 and then 5.
TEST_F(CameraTest, ChaseSettlesOnTheAimPointShiftedByTheDelay) {
  rig->delay = 2;
  p1->transform()->setPosition({6, 6, 0});
  p2->transform()->setPosition({0, 0, 0});
  struct Case {
    bool onePlayer;
    Vector2 aim;
  };
  for (const Case& c : {Case{true, {5, 5}}, Case{false, {3, 3}}}) {
    setMode(c.onePlayer, false);
    for (int i = 0; i < 400; ++i) world.runFrame(0.02f);
    Vector3 at = camObject->transform()->position();
    EXPECT_NEAR(at.x, c.aim.x + 2, 1e-3f) << c.onePlayer;
    EXPECT_NEAR(at.y, c.aim.y, 1e-3f) << c.onePlayer;
    EXPECT_NEAR(rig->Zoom.x, at.x - 6, 1e-5f);
  }
}

TEST_F(CameraTest, OneFrameMovesThreeTimesTheOffsetTimesTheFrameTime) {
  setMode(true, false);
  // Both fighters share one spot, so the aim is x 6 however the two are weighted.
  p1->transform()->setPosition({6, 0, 0});
  p2->transform()->setPosition({6, 0, 0});
  world.runFrame(0.02f);  // start, then the first chase frame
  EXPECT_NEAR(camObject->transform()->position().x, 6 * 3 * 0.02f, 1e-5f);
  EXPECT_NEAR(rig->xpos, 18, 1e-4f);
}

TEST(CameraFollowTest, FollowsHorizontallyOnly) {
  World world;
  auto* camObject = world.createObject("cam");
  auto* follow = camObject->addComponent<camerafollow>();
  auto* target = world.createObject("target");
  target->transform()->setPosition({4, 7, 0});
  follow->Joueur = target;
  follow->delay = -1;
  for (int i = 0; i < 400; ++i) world.runFrame(0.02f);
  EXPECT_NEAR(camObject->transform()->position().x, 3, 1e-3f);
  EXPECT_EQ(camObject->transform()->position().y, 0);
}

}  // namespace
