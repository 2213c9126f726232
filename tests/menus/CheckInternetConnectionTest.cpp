// The online fight's connection watch freezes the clock while the device is offline and,
// once the connection is back, gives the clock back as it was before the freeze.
#include "menus/CheckInternetConnection.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

namespace {

TEST(CheckInternetConnectionTest, TheConnectionBackRestoresTheClockSetBeforeTheFreezeNotOne) {
  Log::setEcho(false);
  World world;
  auto* watch = world.createObject("Watch")->addComponent<CheckInternetConnection>();
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.runFrame(0.02f);
  };
  world.time().timeScale = 0.25f;  // the fight was slowed (a K.O.'s slow motion, say)
  AppServices::instance().setReachabilityOverride(false);
  run(CheckInternetConnection::kFirstCheckSeconds + 0.05f);
  EXPECT_TRUE(watch->pausedByCheck());
  EXPECT_EQ(world.time().timeScale, 0);
  AppServices::instance().setReachabilityOverride(true);
  run(watch->recheckTime + 0.05f);
  EXPECT_FALSE(watch->pausedByCheck());
  EXPECT_EQ(world.time().timeScale, 0.25f);
  AppServices::instance().setReachabilityOverride(std::nullopt);
}

}  // namespace
