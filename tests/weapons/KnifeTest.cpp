#include "weapons/Knife.h"

#include "engine/render/LineRenderer.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

TEST(KnifeTest, ThreeSlashesTwentyStepsApartThenALongRest) {
  WeaponScene s(kKnifeSlot);
  Knife* knife = s.weapon<Knife>();
  s.step(101);
  for (int slash = 1; slash <= 3; ++slash) {
    s.flick();
    EXPECT_EQ(s.plays("swing-blade"), slash);
    if (slash < 3) {
      EXPECT_EQ(knife->handling.Cooldown, 20);
      s.step(19);  // the stick arms again once the gap has run out
    }
  }
  EXPECT_EQ(knife->handling.Cooldown, 250);
  EXPECT_EQ(knife->numberOfUlt, 0);
  for (int i = 0; i < 100; ++i) s.flick();
  EXPECT_EQ(s.plays("swing-blade"), 3);  // resting
  s.step(60);
  s.flick();
  EXPECT_EQ(s.plays("swing-blade"), 4);
}

TEST(KnifeTest, ASlashWhileTheSliceFliesOnlyDrawsTheTrace) {
  WeaponScene s(kKnifeSlot);
  Knife* knife = s.weapon<Knife>();
  s.step(101);
  s.flick({0, 0.25f});
  ASSERT_TRUE(knife->SliceKnife->activeSelf());
  Vector2 flying = knife->SliceKnife->transform()->position().xy();
  knife->PlayEffect();
  s.step();
  EXPECT_EQ(s.plays("swing-blade"), 2);
  EXPECT_TRUE(knife->TraceKnife->gameObject()->activeSelf());
  // Not put back at the knife: it kept its flight.
  EXPECT_GT((knife->SliceKnife->transform()->position().xy() - flying).length(), 0.1f);
  // The slice was thrown along the aim, upwards.
  EXPECT_GT(knife->SliceKnife->getComponent<Rigidbody>()->velocity().y, 5);
}

TEST(KnifeTest, TraceFadesAfterEighteenSteps) {
  WeaponScene s(kKnifeSlot);
  Knife* knife = s.weapon<Knife>();
  knife->PlayEffect();
  s.step();
  GameObject* trace = knife->TraceKnife->gameObject();
  ASSERT_TRUE(trace->activeSelf());
  s.step(16);  // 17 steps with the slash's own
  EXPECT_TRUE(trace->activeSelf());
  s.step();
  EXPECT_FALSE(trace->activeSelf());
}

}  // namespace
