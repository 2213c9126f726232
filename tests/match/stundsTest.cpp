/*
 * Runs twenty props through 60 frames of 0.02 s under a fixed seed and notes when each animation
 * comes on, to check that the random delays keep to their range and differ between props.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "match/stunds.h"

namespace {

TEST(stundsTest, HoldsTheAnimationForARandomTimeWithinItsRange) {
  Random::seed(3);
  World world;
  std::vector<Component*> anims;
  for (int i = 0; i < 20; ++i) {
    GameObject* prop = world.createObject("Prop");
    Component* anim = prop->addComponent<SpriteRenderer>();
    auto* delay = prop->addComponent<stunds>();
    delay->DelayTime = {0.5f, 1.0f};
    delay->Anim = anim;
    anims.push_back(anim);
  }
  // -1 means not yet seen on. An animation that stays off for the whole 1.2 s keeps it and fails
  // the lower bound below.
  std::vector<int> enabledAt(anims.size(), -1);
  for (int frame = 1; frame <= 60; ++frame) {
    world.runFrame(0.02f);
    for (size_t i = 0; i < anims.size(); ++i)
      if (enabledAt[i] < 0 && anims[i]->enabled()) enabledAt[i] = frame;
  }
  std::set<int> distinct;
  for (int frame : enabledAt) {
    // Started in frame 1 (0.02 s): due between 0.52 and 1.02 s.
    EXPECT_GE(frame, 26);
    EXPECT_LE(frame, 51);
    distinct.insert(frame);
  }
  EXPECT_GT(distinct.size(), 5u);  // props do not move in step
}

}  // namespace
