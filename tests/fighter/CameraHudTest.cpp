// HUD pieces under the fight camera keep their corner of the view on any screen shape
// and at any zoom.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "fighter/CameraHud.h"

namespace {

TEST(CameraHudTest, PiecesStayInTheirCornerOfTheView) {
  struct Case {
    Vector2 screen;
    float size;
  };
  for (Case c : {Case{{1280, 720}, 11.69f}, Case{{800, 800}, 11.69f}, Case{{2400, 1000}, 20}}) {
    SCOPED_TRACE(c.screen.x);
    World world;
    world.graphics().setBackend(makeNullBackend(c.screen));
    auto* cameraObject = world.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition({3, -2, -10});
    auto* cam = cameraObject->addComponent<Camera>();
    cam->orthographicSize = c.size;
    auto* hud = world.createObject("Hud", cameraObject);
    hud->transform()->setLocalPosition({0, 0, 10});
    auto* scaler = hud->addComponent<CameraHud>();
    scaler->cam = cam;
    scaler->referenceSize = 11.69f;
    auto* bar = world.createObject("Bar", hud);
    auto* pin = bar->addComponent<HudAnchor>();
    pin->cam = cam;
    pin->anchor = {-1, 1};
    pin->offset = {1, -1};
    world.runFrame(0.02f);

    // The piece's world position, measured in view fractions from the top-left corner.
    Vector2 view = cam->viewSize();
    Vector3 p = bar->transform()->position();
    float fromLeft = (p.x - (3 - view.x / 2)) / view.x;
    float fromTop = ((-2 + view.y / 2) - p.y) / view.y;
    EXPECT_GT(fromLeft, 0.0f);
    EXPECT_LT(fromLeft, 0.1f);
    EXPECT_GT(fromTop, 0.0f);
    EXPECT_LT(fromTop, 0.1f);
  }
}

// The camera's shake moves the arena, not the health bars pinned over it.
TEST(CameraHudTest, PiecesAtAnyDepthAreDrawnWithoutTheShake) {
  World world;
  world.graphics().setBackend(makeNullBackend({1280, 720}));
  auto* cameraObject = world.createObject("Main Camera");
  auto* cam = cameraObject->addComponent<Camera>();
  auto* hud = world.createObject("Hud", cameraObject);
  hud->addComponent<CameraHud>()->cam = cam;
  auto* bar = world.createObject("Bar", hud)->addComponent<SpriteRenderer>();
  auto* fill = world.createObject("Fill", bar->gameObject())->addComponent<SpriteRenderer>();
  auto* arena = world.createObject("Ground")->addComponent<SpriteRenderer>();
  world.runFrame(0.02f);
  EXPECT_TRUE(bar->steadyOnScreen);
  EXPECT_TRUE(fill->steadyOnScreen);
  EXPECT_FALSE(arena->steadyOnScreen);
}

}  // namespace
