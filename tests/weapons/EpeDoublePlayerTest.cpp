/*
 * Checks the double sword for each fighter: switched off, released below a full charge, clashing,
 * and steered by the computer. Fields such as Propulsion are set by hand and collisions are built
 * by hand, so a test starts from the state it needs without waiting for it.
 */
#include "weapons/EpeDoublePlayer.h"

#include "fighter/PlayerDirection.h"
#include "weapons/WeaponSceneSupport.h"

namespace {

TEST(EpeDoublePlayerTest, SwitchedOffItNeitherRefillsNorMoves) {
  WeaponScene s(kDoubleSwordSlot);
  auto* sword = s.weapon<EpeDoublePlayer>();
  sword->active = false;
  s.push({0.25f, 0});
  s.step(300);
  EXPECT_EQ(sword->Propulsion, 0);
  EXPECT_EQ(sword->timeFirsAtt, 0);
}

TEST(EpeDoublePlayerTest, ReleasesWithAChargeShortOfFullAndCentringReleasesWithoutLifting) {
  WeaponScene s(kDoubleSwordSlot);
  auto* sword = s.weapon<EpeDoublePlayer>();
  s.step(101);
  sword->Propulsion = -3.2f;
  s.push({0.25f, 0});
  // The push has to last a step before the stick is centred, as the release is a change between
  // two steps.
  s.step();
  s.push({0, 0});  // finger still on the stick, at the centre
  s.step();
  EXPECT_EQ(sword->RecupHit, 100);
  EXPECT_TRUE(sword->Gaz->activeSelf());
}

TEST(EpeDoublePlayerTest, AClashFreezesItsOwnMovement) {
  WeaponScene s(kDoubleSwordSlot);
  auto* sword = s.weapon<EpeDoublePlayer>();
  GameObject* other = s.weaponObject(true);
  Collision c;
  c.gameObject = other;
  c.rigidbody = other->getComponent<Rigidbody>();
  c.relativeVelocity = {30, 0};
  c.contacts = {sword->rb->position() + Vector2{0.5f, 0}};
  sword->onCollisionEnter(c);
  EXPECT_EQ(sword->choctime, 20);  // 30 / 1.5
  EXPECT_EQ(sword->rbautre, c.rigidbody);
  s.push({0.25f, 0});
  // The freeze loses one a step, so ten steps take it from 20 to 10.
  s.step(10);
  EXPECT_EQ(sword->choctime, 10);
}

TEST(EpeDoublePlayerTest, TheComputersSwordFollowsItsPilotAndThePersonsOnlyItsStick) {
  WeaponScene s(kDoubleSwordSlot, kDoubleSwordSlot, /*onePlayer=*/true);
  auto* person = s.weapon<EpeDoublePlayer>();
  auto* computer = s.weapon<EpeDoublePlayer>(true);
  ASSERT_TRUE(computer->DirPlayer && computer->DirPlayer->AI);
  int piloted = 0, following = 0;
  for (int i = 0; i < 200; ++i) {
    s.step();
    EXPECT_EQ(person->direction, Vector2{}) << "the person's stick was never touched";
    Vector2 aim = computer->DirPlayer->direction;
    // A zero aim has no direction to compare, so such steps count neither way. With 150 piloted
    // steps, more than 135 must follow.
    if (aim == Vector2{}) continue;
    ++piloted;
    if (Vector2::dot(computer->direction, aim.normalized()) > 0.9f) ++following;
  }
  ASSERT_GT(piloted, 100);
  EXPECT_GT(following, piloted * 9 / 10);
}

}  // namespace
