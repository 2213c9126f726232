#include "weapons/Gauntlet.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

TEST(GauntletTest, DashThenFistsThenGlovesBack) {
  WeaponScene s(kPunchSlot);
  Gauntlet* gloves = s.weaponObject()->getComponentsInChildren<Gauntlet>()[0];
  auto* own = gloves->getComponent<SpriteRenderer>();
  s.step(101);
  s.flick({0.25f, 0});
  // The release step is step 1 of the punch.
  EXPECT_EQ(s.plays("punch"), 1);
  EXPECT_EQ(gloves->handling.Cooldown, 239);  // not counted in the release step
  EXPECT_TRUE(gloves->Propulse1->activeSelf());
  s.step(28);
  EXPECT_TRUE(gloves->Propulse1->activeSelf());  // step 29: still dashing
  s.step(2);                                      // step 31
  EXPECT_FALSE(gloves->Propulse1->activeSelf());
  EXPECT_TRUE(gloves->PunchJet1->activeSelf());
  EXPECT_TRUE(gloves->PunchJet2->activeSelf());
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(gloves->getComponent<Collider>()->enabled());
  EXPECT_GT(gloves->PunchJet1->getComponent<Rigidbody>()->velocity().x, 10);  // fired along the aim
  s.step(83);  // step 114
  EXPECT_FALSE(own->enabled());
  s.step();  // step 115
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(gloves->getComponent<Collider>()->enabled());
}

TEST(GauntletTest, ArmingOpensAtACooldownOfOne) {
  WeaponScene s(kPunchSlot);
  Gauntlet* gloves = s.weaponObject()->getComponentsInChildren<Gauntlet>()[0];
  s.step(101);
  gloves->handling.Cooldown = 3;
  s.push();
  s.step();  // counted down to 2: no arming
  EXPECT_FALSE(gloves->handling.PowerhitReady);
  s.step();  // 1
  s.step();  // the push arms now
  EXPECT_TRUE(gloves->handling.PowerhitReady);
  EXPECT_EQ(gloves->AutreGloves->getComponent<SpriteRenderer>()->color, Color(0, 0, 0, 1));  // ready: black
}

}  // namespace
