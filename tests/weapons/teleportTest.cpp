#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "match/MatchTestSupport.h"
#include "match/endgame.h"
#include "weapons/RagdollFixture.h"
#include "weapons/teleport.h"
#include "weapons/teleportKnife.h"

namespace {

// A ragdoll and a carrier object; walls are added by the tests that need them.
struct CarryRig {
  World world;
  Ragdoll doll{world, {0, 1}};
  GameObject* carrier = nullptr;

  explicit CarryRig(Vector2 carrierAt) {
    carrier = world.createObject("Carrier");
    carrier->transform()->setPosition(carrierAt);
  }
  void wall(float x, BodyType type = BodyType::Static) {
    GameObject* w = world.createObject("Wall");
    w->transform()->setPosition({x, 0});
    auto* body = w->addComponent<Rigidbody>();
    body->setBodyType(type);
    body->setGravityScale(0);
    w->addComponent<BoxCollider>()->setSize({0.4f, 40});
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
};

class TeleportTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_F(TeleportTest, SwitchingTheCarrierOffLandsTheFighterWholeWhereItWas) {
  struct Case {
    const char* name;
    const BodyType* wall;
    Vector2 torsoLands;
  };
  const BodyType fixed = BodyType::Static, loose = BodyType::Dynamic;
  // Along the path from (0, 1) to (6, 3), the wall at x = 3 has its face at 2.8: the torso
  // lands short of it by the margin. A loose body in the way is looked past.
  const float shortOf = 2.8f * std::sqrt(40.0f) / 6 - teleport::kWallMargin;
  const Case cases[] = {
      {"open", nullptr, {6, 3}},
      {"wall", &fixed, Vector2(0, 1) + Vector2(6, 2).normalized() * shortOf},
      {"loose body", &loose, {6, 3}},
  };
  for (const Case& c : cases) {
    CarryRig r({6, 3});
    if (c.wall) r.wall(3, *c.wall);
    auto* spell = r.carrier->addComponent<teleport>();
    spell->Corps = r.doll.torso;
    spell->PointToChange = r.doll.root;
    r.step();
    r.doll.torsoBody->setVelocity({4, 4});
    Vector2 shape = r.doll.shape();
    Vector2 bombAt = r.doll.bombBody->position();
    r.carrier->setActive(false);
    EXPECT_THAT(r.doll.torsoBody->position(), NearVector(c.torsoLands, 0.05f)) << c.name;
    EXPECT_THAT(r.doll.shape(), NearVector(shape, 1e-4f)) << c.name;
    EXPECT_EQ(r.doll.torsoBody->velocity(), Vector2()) << c.name;
    EXPECT_EQ(r.doll.bombBody->position(), bombAt) << c.name;
  }
}

TEST_F(TeleportTest, CarrierThatNeverRanMovesNobody) {
  CarryRig r({6, 3});
  r.carrier->setActive(false);
  auto* spell = r.carrier->addComponent<teleport>();  // built off, as pooled spells are
  spell->Corps = r.doll.torso;
  spell->PointToChange = r.doll.root;
  r.step();
  r.carrier->setActive(true);
  r.carrier->setActive(false);  // a live switch-off: now it carries
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(6, 3), 1e-3f));
}

// The knife's slice: see-through from the first step (the "Slice Teleportation" parts
// excepted), carried at step 8, released at step 15.
TEST_F(TeleportTest, SliceCarriesItsFighterAtStepEightAndLetsGoAtStepFifteen) {
  CarryRig r({4, 1});
  GameObject* kept = r.doll.part(r.world, teleportKnife::kSliceName, {0, 0}, 8);
  auto* slice = r.carrier->addComponent<teleportKnife>();
  slice->Corps = r.doll.torso;
  slice->PointToChange = r.doll.root;
  slice->xVeloce = 11;
  slice->yVeloce = 2.2f;
  Vector2 shape = r.doll.shape();

  r.step();
  EXPECT_FALSE(r.doll.solid(r.doll.torso));
  EXPECT_FALSE(r.doll.solid(r.doll.leg));
  EXPECT_TRUE(r.doll.solid(kept));
  EXPECT_TRUE(r.doll.solid(r.doll.bomb));

  r.step(6);
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(0, 1), 0.05f));
  r.step();  // step 8: half the body-to-slice distance beyond the slice, shape kept
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(6, 1), 0.05f));
  EXPECT_THAT(r.doll.shape(), NearVector(shape, 1e-3f));

  r.step(6);
  EXPECT_TRUE(r.carrier->activeSelf());
  r.step();  // step 15
  EXPECT_FALSE(r.carrier->activeSelf());
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_TRUE(r.doll.solid(r.doll.leg));
  EXPECT_THAT(r.doll.legBody->velocity(), NearVector(Vector2(10, 2), 1e-3f));
  EXPECT_EQ(r.doll.bombBody->velocity(), Vector2());
}

TEST_F(TeleportTest, SliceSwitchedOffEarlyLeavesTheFighterSolid) {
  CarryRig r({4, 1});
  auto* slice = r.carrier->addComponent<teleportKnife>();
  slice->Corps = r.doll.torso;
  slice->PointToChange = r.doll.root;
  r.step(3);
  ASSERT_FALSE(r.doll.solid(r.doll.torso));
  r.carrier->setActive(false);
  EXPECT_TRUE(r.doll.solid(r.doll.torso));
  EXPECT_TRUE(r.doll.solid(r.doll.leg));
  EXPECT_EQ(slice->time, 0);
}

// A slice thrown down a gap or past the end wall would put its fighter beyond the
// out-of-arena zones, where no part ever touches one: the fall must still end the match.
TEST_F(TeleportTest, SliceThrownPastTheZonesLetsTheFighterFallIntoThem) {
  struct Case {
    const char* name;
    Vector2 sliceAt;
  };
  // Unchecked, the first lands at y = -14, under the floor zone; the second at x = 27,
  // beyond the side zone and past the floor zone's end.
  for (const Case& c : {Case{"down a gap", {0, -9}}, Case{"over the end wall", {18, 1}}}) {
    SCOPED_TRACE(c.name);
    resetProcessState();
    GameManager::OnePlayer = true;
    CarryRig r(c.sliceAt);
    FightScene scene(r.world);
    scene.player.steering->setEnabled(false);
    scene.enemy.steering->setEnabled(false);
    for (auto [name, centre, size] : {std::tuple{"endgame below", Vector2(0, -10), Vector2(40, 4)},
                                      std::tuple{"endgame right", Vector2(20, 1), Vector2(4, 60)}}) {
      GameObject* zoneObject = r.world.createObject(name);
      zoneObject->transform()->setPosition(centre);
      auto* box = zoneObject->addComponent<BoxCollider>();
      box->setSize(size);
      box->setIsTrigger(true);
      auto* zone = zoneObject->addComponent<endgame>();
      zone->rbjoueur1 = scene.player.headBody;
      zone->rbjoueur2 = scene.enemy.headBody;
    }
    // The second fighter's ragdoll, under gravity like a real one.
    for (GameObject* part : {r.doll.torso, r.doll.leg}) {
      part->setLayer(11);
      part->getComponent<Rigidbody>()->setGravityScale(1);
    }
    auto* slice = r.carrier->addComponent<teleportKnife>();
    slice->Corps = r.doll.torso;
    slice->PointToChange = r.doll.root;
    slice->yVeloce = 4;

    for (int i = 0; i < 150 && scene.title->text.empty(); ++i) r.step();
    EXPECT_EQ(scene.title->text, "YOU WIN");
  }
}

// The wand's spell switched off beyond a zone puts its fighter down inside it instead.
TEST_F(TeleportTest, SpellBeyondAZoneLandsItsFighterShortOfIt) {
  CarryRig r({30, 1});
  GameObject* zoneObject = r.world.createObject("endgame right");
  zoneObject->transform()->setPosition({20, 1});
  auto* box = zoneObject->addComponent<BoxCollider>();
  box->setSize({4, 60});
  box->setIsTrigger(true);
  auto* spell = r.carrier->addComponent<teleport>();
  spell->Corps = r.doll.torso;
  spell->PointToChange = r.doll.root;
  r.step();
  r.carrier->setActive(false);
  EXPECT_THAT(r.doll.torsoBody->position(), NearVector(Vector2(18 - teleport::kWallMargin, 1), 0.05f));
}

// Knocked towards the end of the arena just as the slice flies the other way, the
// see-through fighter drifts into the side zone before the carry brings it back: the
// zone must still see it.
TEST_F(TeleportTest, SeeThroughFighterDriftingIntoAZoneFalls) {
  GameManager::OnePlayer = true;
  CarryRig r({-10, 1});
  FightScene scene(r.world);
  scene.player.steering->setEnabled(false);
  scene.enemy.steering->setEnabled(false);
  GameObject* zoneObject = r.world.createObject("endgame right");
  zoneObject->transform()->setPosition({5, 1});
  auto* box = zoneObject->addComponent<BoxCollider>();
  box->setSize({4, 60});
  box->setIsTrigger(true);
  auto* zone = zoneObject->addComponent<endgame>();
  zone->rbjoueur1 = scene.player.headBody;
  zone->rbjoueur2 = scene.enemy.headBody;
  for (GameObject* part : {r.doll.torso, r.doll.leg}) part->setLayer(11);
  auto* slice = r.carrier->addComponent<teleportKnife>();
  slice->Corps = r.doll.torso;
  slice->PointToChange = r.doll.root;
  r.step();
  for (Rigidbody* body : {r.doll.torsoBody, r.doll.legBody}) body->setVelocity({30, 0});
  for (int i = 0; i < 60 && scene.title->text.empty(); ++i) r.step();
  EXPECT_EQ(scene.title->text, "YOU WIN");
}

}  // namespace
