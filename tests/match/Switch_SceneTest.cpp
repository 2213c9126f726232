/*
 * Checks that the named scene loads once, after Delay seconds of game time, with 200 paused frames
 * that must not count.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "match/FlowTestSupport.h"
#include "match/Switch_Scene.h"

namespace {

TEST(Switch_SceneTest, LoadsTheNamedSceneAfterItsDelayInGameTime) {
  SceneStub menu("flow-test-splash-next");
  World world;
  auto* change = world.createObject("Switch")->addComponent<Switch_Scene>();
  change->Delay = 1.5f;
  change->Name = "flow-test-splash-next";
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  };
  frames(25);
  world.time().timeScale = 0;
  frames(200);
  world.time().timeScale = 1;
  frames(49);  // 1.48 s of game time
  EXPECT_EQ(menu.loads, 0);
  // Frame 76 makes 1.52 s, just past the 1.5 s delay.
  frames(2);
  EXPECT_EQ(menu.loads, 1);
}

}  // namespace
