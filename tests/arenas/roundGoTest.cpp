/*
 * Makes 400 props from one seeded random stream and checks that they stand still for 150 frames,
 * then turn by their speed each frame, clockwise or back by the sign of the rolled value.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "arenas/roundGo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

TEST(roundGoTest, StillFor150StepsThenTurnsItsSpeedEachStepInTheRolledSense) {
  Random::seed(11);
  World world;
  std::vector<roundGo*> props;
  for (int i = 0; i < 400; ++i) {
    auto* prop = world.createObject("Wheel")->addComponent<roundGo>();
    prop->turnSpeed = 2;
    props.push_back(prop);
  }
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  };
  frames(150);
  for (roundGo* p : props) ASSERT_EQ(p->transform()->rotation(), 0);
  frames(1);
  for (roundGo* p : props) ASSERT_FLOAT_EQ(p->transform()->rotation(), p->sens > 0 ? -2 : 2);
  frames(9);
  int reversed = 0;
  std::set<int> rolls;
  for (roundGo* p : props) {
    ASSERT_NEAR(p->transform()->rotation(), p->sens > 0 ? -20 : 20, 1e-3f);
    reversed += p->sens > 0;
    rolls.insert(p->sens);
  }
  EXPECT_EQ(rolls, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
  // Of the ten values from -5 to 4, the four above zero reverse the turn; a roll of 0 does not.
  EXPECT_NEAR(reversed / 400.0, 0.4, 0.075);  // four in ten
}

}  // namespace
