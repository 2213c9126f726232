/*
 * Casts the wand's spells in a full weapon scene: a test puts the wanted spell in StatePower,
 * calls PlayEffect and steps once, because the results are read only after that step. StatePower
 * selects the pool the projectile comes from and, while the wand is ready, the colour at its tip.
 * The last test follows a teleport spell until it goes out, then looks at where the fighter is.
 */
#include "weapons/Baguette.h"

#include "engine/render/ParticleSystem.h"
#include "weapons/WeaponPools.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

const Color kSpellColour[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};

TEST(BaguetteTest, EachSpellComesFromItsOwnPoolAndTheTipShowsTheNext) {
  WeaponScene s(kWandSlot);
  Baguette* wand = s.weapon<Baguette>();
  const std::vector<GameObject*>* pools[3] = {&wand->arrow, &wand->caisse, &wand->Teleportation};
  for (int spell = 0; spell < 3; ++spell) {
    SCOPED_TRACE(spell);
    // Without this, a spell cast in an earlier pass could still be active and spoil the check on
    // element 0 of each pool.
    for (auto* pool : pools)
      for (GameObject* o : *pool) o->setActive(false);
    wand->handling.Cooldown = 0;
    wand->StatePower = spell;
    s.step();
    EXPECT_EQ(wand->TrailBaguette->startColor, kSpellColour[spell]);  // ready: the colour tells the spell
    wand->PlayEffect();
    s.step();
    EXPECT_EQ(wand->handling.Cooldown, 100);
    for (int pool = 0; pool < 3; ++pool) EXPECT_EQ((*pools[pool])[0]->activeSelf(), pool == spell) << pool;
  }
}

TEST(BaguetteTest, AFullPoolCastsNothingButStillRestsAndDrawsAgain) {
  WeaponScene s(kWandSlot);
  Baguette* wand = s.weapon<Baguette>();
  for (GameObject* o : wand->arrow) Pools::launch(o, {0, 40}, 0);  // all in flight, far above
  wand->StatePower = 0;
  Random::seed(3);
  wand->PlayEffect();
  s.step();
  EXPECT_EQ(s.plays("magic"), 0);
  EXPECT_EQ(wand->handling.Cooldown, 100);
  for (GameObject* o : wand->caisse) EXPECT_FALSE(o->activeSelf());
}

// The wand's fighter lands where a teleport spell goes out.
TEST(BaguetteTest, TeleportSpellCarriesItsFighter) {
  WeaponScene s(kWandSlot);
  Baguette* wand = s.weapon<Baguette>();
  GameObject* corps = s.world.find("Corps");
  s.step(60);  // settled on the ground
  wand->StatePower = 2;
  wand->PlayEffect();
  s.step();
  GameObject* spell = wand->Teleportation[0];
  ASSERT_TRUE(spell->activeSelf());
  Vector2 from = corps->transform()->position().xy();
  Vector2 last = spell->transform()->position().xy();
  // The position is taken before each step, so last ends as the final place where the spell was
  // still active.
  for (int i = 0; i < 60 && spell->activeSelf(); ++i) {
    last = spell->transform()->position().xy();
    s.step();
  }
  ASSERT_FALSE(spell->activeSelf());
  Vector2 to = corps->transform()->position().xy();
  EXPECT_GT((to - from).length(), 1);
  EXPECT_LT((to - last).length(), (from - last).length());
}

}  // namespace
