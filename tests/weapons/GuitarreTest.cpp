/*
 * Checks the guitar's three power hits. StatePower holds the one that the next PlayEffect will
 * release, and the scene must step once before its sound, part and cooldown can be read.
 */
#include "weapons/Guitarre.h"

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

TEST(GuitarreTest, PowerHitsArePickedEvenlyAtRandomAndEachShowsItsOwnPart) {
  WeaponScene s(kGuitarSlot);
  Guitarre* guitar = s.weapon<Guitarre>();
  std::array<int, 3> picks{};
  std::array<const char*, 3> sound = {"strum", "swing-blunt", "twang"};
  for (int i = 0; i < 300; ++i) {
    int next = guitar->StatePower;
    ASSERT_GE(next, 0);
    ASSERT_LE(next, 2);
    picks[next] += 1;
    // The parts outlast one step, so they are put away by hand; otherwise those of earlier passes
    // would still show.
    guitar->Laser->setActive(false);
    guitar->UpSouffle->setActive(false);
    guitar->RandomAttackNote->setActive(false);
    int before = s.plays(sound[next]);
    guitar->PlayEffect();
    s.step();
    EXPECT_EQ(s.plays(sound[next]), before + 1);
    GameObject* shown[3] = {guitar->Laser, guitar->UpSouffle, guitar->RandomAttackNote};
    for (int part = 0; part < 3; ++part) EXPECT_EQ(shown[part]->activeSelf(), part == next) << part;
    EXPECT_EQ(guitar->handling.Cooldown, 150);
  }
  // 300 draws among three give 100 each on average, with a standard deviation of about 8, so 70 to
  // 130 leaves ample room.
  for (int count : picks) EXPECT_NEAR(count, 100, 30);
}

TEST(GuitarreTest, TheBlastFollowsTheGuitarForNinetySteps) {
  WeaponScene s(kGuitarSlot);
  Guitarre* guitar = s.weapon<Guitarre>();
  guitar->StatePower = 1;
  guitar->PlayEffect();
  s.step();
  ASSERT_TRUE(guitar->UpSouffle->activeSelf());
  s.push({0.25f, 0});
  // The cooldown goes from 150 to 62 here, just before the blast is let go.
  s.step(88);
  EXPECT_NEAR((guitar->UpSouffle->transform()->position().xy() - guitar->transform()->position().xy()).length(), 0, 0.6f);
  s.step(30);  // left behind once the cooldown is below 61
  EXPECT_GT((guitar->UpSouffle->transform()->position().xy() - guitar->transform()->position().xy()).length(), 0.6f);
}

}  // namespace
