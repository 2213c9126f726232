#include "weapons/Lancier.h"

#include "weapons/WeaponSceneSupport.h"

namespace {

// How far the other arm moves sideways while the stick pushes right for a while.
float otherArmDrift(float recoil) {
  WeaponScene s(kLanceSlot);
  Lancier* lance = s.weapon<Lancier>();
  lance->ReculLance = recoil;
  s.step(20);
  float start = lance->AutreBras->position().x;
  s.push({0.25f, 0});
  s.step(25);
  return lance->AutreBras->position().x - start;
}

TEST(LancierTest, TheOtherArmIsPulledBackAgainstTheAim) {
  // Pushing right drags the whole fighter right; the recoil holds the other arm back.
  float none = otherArmDrift(0);
  float strong = otherArmDrift(3000);
  EXPECT_LT(strong, none - 0.2f);
}

TEST(LancierTest, ReleaseIsASoundAndFiveStepsOfCooldown) {
  WeaponScene s(kLanceSlot);
  Lancier* lance = s.weapon<Lancier>();
  s.step(101);
  s.flick();
  EXPECT_EQ(s.plays("swing-blade"), 1);
  EXPECT_EQ(lance->handling.Cooldown, 5);
  s.flick();
  EXPECT_EQ(s.plays("swing-blade"), 1);  // still cooling down
  s.step(3);
  s.flick();
  EXPECT_EQ(s.plays("swing-blade"), 2);
}

}  // namespace
