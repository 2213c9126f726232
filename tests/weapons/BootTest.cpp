/*
 * Runs the same two kick tests on both weapon slots that carry a Boot. A flick of the stick starts
 * the kick and sets GoOn; the first contact after that sets off the explosion, and GoOn is cleared
 * again if the cooldown passes without one.
 */
#include "weapons/Boot.h"

#include "weapons/WeaponSceneSupport.h"

namespace {

struct BootCase {
  int slot;
  const char* name;
};

class BootTest : public ::testing::TestWithParam<BootCase> {};

TEST_P(BootTest, JumpKickLiftsTheLegAndExplodesOnItsFirstContactOnly) {
  WeaponScene s(GetParam().slot);
  Boot* boot = s.weaponObject()->getComponentsInChildren<Boot>()[0];
  s.step(101);
  Rigidbody* leg = boot->rb;
  s.flick();
  EXPECT_EQ(s.plays("spring"), 1);
  EXPECT_TRUE(boot->GoOn);
  EXPECT_EQ(boot->handling.Cooldown, 200);
  EXPECT_GT(leg->velocity().y, 5);
  // The contact is handed over directly, so the test needs no real collision with the ground.
  Collision c;
  c.gameObject = s.world.find("sol");
  boot->onCollisionEnter(c);
  EXPECT_TRUE(boot->ExplosionYoyo->activeSelf());
  EXPECT_EQ(s.plays("explosion"), 1);
  boot->onCollisionEnter(c);
  EXPECT_EQ(s.plays("explosion"), 1);
}

TEST_P(BootTest, AKickThatTouchesNothingBeforeItsCooldownEndsDoesNotExplode) {
  WeaponScene s(GetParam().slot);
  Boot* boot = s.weaponObject()->getComponentsInChildren<Boot>()[0];
  s.step(101);
  s.flick();
  ASSERT_TRUE(boot->GoOn);
  // Matches the cooldown of 200 that the flick sets.
  s.step(200);
  EXPECT_FALSE(boot->GoOn);
  Collision c;
  c.gameObject = s.world.find("sol");
  boot->onCollisionEnter(c);
  EXPECT_FALSE(boot->ExplosionYoyo->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Dressings, BootTest,
                         ::testing::Values(BootCase{kBootSlot, "Boots"}, BootCase{kShoeSlot, "Shoes"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
