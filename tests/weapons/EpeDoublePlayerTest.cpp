#include "weapons/EpeDoublePlayer.h"

#include "fighter/PlayerDirection.h"
#include "match/MatchTestSupport.h"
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

// What the sword strikes is pushed with a force over one step, as every weapon's push is;
// as an impulse it was fifty times harder and threw the fighters about.
TEST(EpeDoublePlayerTest, WhatItStrikesIsPushedWithAForceNotAnImpulse) {
  struct Case {
    const char* tag;
    Vector2 force;  // for a contact 1 unit right of the sword at relative speed 15
  };
  WeaponScene s(kDoubleSwordSlot);
  auto* sword = s.weapon<EpeDoublePlayer>();
  sword->active = false;  // held still: only the push moves the struck body
  const float chocpower = sword->chocpower;
  for (const Case& c : {Case{"arme", Vector2(15 + chocpower, 0)}, Case{"membre", Vector2((15.0f / 15 + 5.5f) * chocpower, 0)},
                        Case{"Allfaces", Vector2((15.0f / 10 + 6.5f) * chocpower, 0)}}) {
    SCOPED_TRACE(c.tag);
    GameObject* struck = s.world.createObject("Struck");
    struck->setTag(c.tag);
    struck->setLayer(20);
    struck->transform()->setPosition({-60, 60});
    auto* body = struck->addComponent<Rigidbody>();
    body->setGravityScale(0);
    body->setMass(1);
    s.step();  // in the physics world before it is struck
    Collision hit;
    hit.gameObject = struck;
    hit.rigidbody = body;
    hit.relativeVelocity = {15, 0};
    hit.contacts = {sword->rb->position() + Vector2{1, 0}};
    if (sword->collision) sword->collision->setActive(false);
    sword->onCollisionEnter(hit);
    s.step();
    float dt = s.world.time().fixedDeltaTime;
    EXPECT_THAT(body->velocity(), NearVector(c.force * dt, 1e-3f));
    struck->setActive(false);
  }
}

}  // namespace
