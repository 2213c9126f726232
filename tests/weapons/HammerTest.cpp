#include "weapons/Hammer.h"

#include "weapons/WeaponSceneSupport.h"

namespace {

// The hammer's turn over the spin's first steps after a full bar is released with the
// stick at `aim`.
float spinAfterRelease(Vector2 aim, bool second) {
  WeaponScene s(second ? kSwordSlot : kHammerSlot, second ? kHammerSlot : kSwordSlot);
  Hammer* hammer = s.weapon<Hammer>(second);
  s.step(230);  // the bar is full after 4.3 s
  EXPECT_LE(hammer->Propulsion, -3.4f);
  s.push(aim, second);
  s.step();
  s.lift(second);
  s.step();
  EXPECT_EQ(hammer->RecupHit, 100);
  EXPECT_EQ(s.plays("powerhit"), 1);
  s.step(15);
  return hammer->rbSword->angularVelocity();
}

TEST(HammerTest, PowerHitSpinsTowardsTheAimsSideAndAVerticalAimDoesNot) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second fighter" : "first fighter");
    float left = spinAfterRelease({-0.25f, 0}, second);
    float right = spinAfterRelease({0.25f, 0}, second);
    float up = spinAfterRelease({0, 0.25f}, second);
    // Left turns anticlockwise, right clockwise, on either side of the arena.
    EXPECT_GT(left - up, 100);
    EXPECT_LT(right - up, -100);
  }
}

}  // namespace
