#include "weapons/Faux.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

TEST(FauxTest, GhostSwingGrowsOnceAndSnapsBackAtOneHundredFifty) {
  WeaponScene s(kScytheSlot);
  Faux* scythe = s.weapon<Faux>();
  GameObject* o = scythe->gameObject();
  const float length = o->transform()->localScale().y;
  scythe->PlayEffect();
  s.step();
  EXPECT_EQ(scythe->handling.Cooldown, 200);
  EXPECT_FLOAT_EQ(o->transform()->localScale().y, 4 * length);
  EXPECT_FALSE(o->getComponent<Collider>()->enabled());
  EXPECT_FLOAT_EQ(o->getComponent<SpriteRenderer>()->color.a, 0.3f);
  EXPECT_TRUE(scythe->Effect->activeSelf());

  s.step(20);
  scythe->PlayEffect();  // again while the swing runs: a new swing, no longer blade
  s.step();
  EXPECT_EQ(scythe->handling.Cooldown, 200);
  EXPECT_FLOAT_EQ(o->transform()->localScale().y, 4 * length);

  s.step(50);
  EXPECT_EQ(scythe->handling.Cooldown, 150);
  EXPECT_FLOAT_EQ(o->transform()->localScale().y, length);
  EXPECT_TRUE(o->getComponent<Collider>()->enabled());
  EXPECT_FLOAT_EQ(o->getComponent<SpriteRenderer>()->color.a, 1);
}

TEST(FauxTest, FollowsTheArmForTwentyFourStepsAfterTheSnap) {
  WeaponScene s(kScytheSlot);
  Faux* scythe = s.weapon<Faux>();
  scythe->PlayEffect();
  s.step(51 + 10);
  EXPECT_NEAR(scythe->rb->rotation(), scythe->Bras->rotation(), 8);  // set each step, then one step of physics
  EXPECT_TRUE(scythe->Effect->activeSelf());
  s.step(140);
  EXPECT_FALSE(scythe->Effect->activeSelf());  // the cooldown is over
}

// The blade strikes where it is drawn again once the swing is over.
TEST(FauxTest, AfterTheSnapBackTheBladeCollidesAtItsOwnLength) {
  WeaponScene s(kScytheSlot);
  Faux* scythe = s.weapon<Faux>();
  Collider* blade = scythe->getComponent<Collider>();
  scythe->PlayEffect();
  s.step(51);
  ASSERT_TRUE(blade->enabled());
  // The striking box's centre, 1.75 along the scythe from its grip and 0.55 to its side.
  Transform* t = scythe->transform();
  Vector2 centre = t->position().xy() + t->up() * 1.75f - t->right() * 0.55f;
  auto found = s.world.physics().overlapCircle(centre, 0.3f, 1u << scythe->gameObject()->layer());
  EXPECT_NE(std::find(found.begin(), found.end(), blade), found.end());
}

}  // namespace
