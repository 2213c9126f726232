/*
 * Fires the cone's scoop once and follows it through its whole cooldown, with DemoBall as the
 * scoop on show and Montagne as the one in flight.
 */
#include "weapons/IceCream.h"

#include "match/DestroyInTime.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

TEST(IceCreamTest, ScoopLeavesAlongTheConeAndANewOneShowsASecondLater) {
  WeaponScene s(kIceCreamSlot);
  IceCream* cone = s.weapon<IceCream>();
  ASSERT_TRUE(cone->DemoBall->activeSelf());
  ASSERT_FALSE(cone->Montagne->activeSelf());
  cone->PlayEffect();
  s.step();
  ASSERT_TRUE(cone->Montagne->activeSelf());
  EXPECT_FALSE(cone->DemoBall->activeSelf());
  EXPECT_TRUE(cone->GameTime->enabled());
  EXPECT_EQ(cone->handling.Cooldown, 150);
  Vector2 along = cone->transform()->up();
  Vector2 v = cone->Montagne->getComponent<Rigidbody>()->velocity();
  // This is the cosine of the angle to the cone, so 0.9 allows about 26 degrees.
  EXPECT_GT((v.x * along.x + v.y * along.y) / v.length(), 0.9f);
  // Step 50 since firing; the next check is at step 52.
  s.step(49);
  EXPECT_FALSE(cone->DemoBall->activeSelf());
  s.step(2);
  EXPECT_TRUE(cone->DemoBall->activeSelf());
  s.step(100);
  EXPECT_FALSE(cone->Montagne->activeSelf());  // the timer put it away
  EXPECT_FALSE(cone->GameTime->enabled());     // ready again
}

}  // namespace
