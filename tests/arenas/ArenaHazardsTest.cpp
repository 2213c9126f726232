// The arena pieces, each on its own with a fixed clock: what sets them off, how they
// move over time, and that a paused fight holds every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arenas/BoatController.h"
#include "arenas/CopieSprite.h"
#include "arenas/Createrrain.h"
#include "arenas/GareManager.h"
#include "arenas/Montagne.h"
#include "arenas/MontagneApp.h"
#include "arenas/MovibleObject.h"
#include "arenas/MovingObjects.h"
#include "arenas/Parallax.h"
#include "arenas/Parralax.h"
#include "arenas/Rotate.h"
#include "arenas/TrackPeices.h"
#include "arenas/Train.h"
#include "arenas/blockrepul.h"
#include "arenas/chutebloc.h"
#include "arenas/electricity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/Pied.h"
#include "weapons/teleportable.h"

namespace {

// The clock is fixed at 0.02 s a step, 50 steps to the second; the step counts and distances in
// the tests below rest on it.
void steps(World& world, int n) {
  for (int i = 0; i < n; ++i) world.runFrame(0.02f);
}
// Rounds instead of cutting off, since a quotient such as 0.9 / 0.02 may come out a hair under 45
// and would then lose a step.
void seconds(World& world, float s) { steps(world, static_cast<int>(std::lround(s / 0.02f))); }

// The size is the full width and height, centred on the position: a box 0.4 wide at x = 5 has its
// left face at 4.8.
GameObject* box(World& world, const std::string& name, Vector2 at, Vector2 size, BodyType type) {
  auto* o = world.createObject(name);
  o->transform()->setPosition({at.x, at.y, 0});
  o->addComponent<Rigidbody>()->setBodyType(type);
  o->addComponent<BoxCollider>()->setSize(size);
  return o;
}

TEST(TrackPeicesTest, FallsTwoSecondsAfterALandingUnlessTheFighterHasLeft) {
  for (bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "leaves after 1 s" : "stays");
    World world;
    LogCapture log;
    GameObject* piece = box(world, "track", {0, 0}, {4, 0.5f}, BodyType::Kinematic);
    auto* track = piece->addComponent<TrackPeices>();
    track->Collisonname = "membre";
    // The limb's underside starts at 0.4 and the piece's top is at 0.25, so it drops 0.15 before
    // it lands. The two seconds run from that landing, not from the start of the test.
    GameObject* limb = box(world, "shin", {0, 0.6f}, {0.4f, 0.4f}, BodyType::Dynamic);
    limb->setTag("membre");
    seconds(world, 1);
    ASSERT_TRUE(track->PlayerEnter) << "the limb landed";
    // Moves the limb far off in one go, so the contact ends about a second before the piece is due
    // to fall.
    if (leaves) limb->transform()->setPosition({30, 30, 0});
    seconds(world, 0.9f);
    EXPECT_EQ(piece->getComponent<Rigidbody>()->bodyType(), BodyType::Kinematic) << "not before 2 s";
    // This brings the clock from 1.9 s to 2.2 s. The first is too early whenever the limb landed;
    // the second is late enough because the short drop takes less than 0.2 s.
    seconds(world, 0.3f);
    EXPECT_EQ(log.count("enterExit"), 1);
    // Left, or parted from the limb as the piece drops.
    EXPECT_EQ(log.count("EnemyExit"), 1);
    EXPECT_EQ(piece->getComponent<Rigidbody>()->bodyType(), leaves ? BodyType::Kinematic : BodyType::Dynamic);
    // A piece that falls also loses its collider, while one whose fighter left keeps it and stays
    // where it was.
    EXPECT_EQ(piece->getComponent<BoxCollider>()->enabled(), leaves);
    seconds(world, 1);
    EXPECT_EQ(piece->transform()->position().y < -1, !leaves) << "a dropped piece falls out";
  }
}

TEST(chuteblocTest, ShrinksFromItsTouchedSizeAtOneRateAndComesBackWholeWhenReused) {
  World world;
  GameObject* block = box(world, "bloc", {0, 0}, {1, 1}, BodyType::Static);
  // The height is the width divided by 2.96, and the shrinking has to keep that ratio.
  block->transform()->setLocalScale({7.0592f, 7.0592f / 2.96f, 1});
  auto* shrink = block->addComponent<chutebloc>();
  steps(world, 1);
  // The touch is made by calling the handler with an empty Collision, so no second body is needed
  // and the step at which it happens is exact.
  shrink->onCollisionEnter(Collision{});
  steps(world, 100);
  EXPECT_NEAR(shrink->time, 7.0592f - 100 * 0.02f, 1e-3f);
  // One touch takes 0.02 off each step, so time is 5.0592 after 100 steps and 3.0592 after 200.
  // Had the second touch started another shrinking on top of the first, the second hundred would
  // have gone twice as fast.
  shrink->onCollisionEnter(Collision{});  // touched again: same rate
  steps(world, 100);
  EXPECT_NEAR(shrink->time, 7.0592f - 200 * 0.02f, 1e-3f);
  EXPECT_NEAR(block->transform()->localScale().y, block->transform()->localScale().x / 2.96f, 1e-4f);
  // 348 steps in all leave 7.0592 - 6.96 = 0.0992, still a visible block. Five more make 353
  // steps, or 7.06, which uses up the whole size.
  steps(world, 148);
  EXPECT_TRUE(block->activeSelf());
  steps(world, 5);
  EXPECT_FALSE(block->activeSelf()) << "gone after about 350 steps";

  block->setActive(true);
  // Ten steps with no touch show that the earlier shrinking does not go on once the block is back.
  steps(world, 10);
  EXPECT_TRUE(block->activeSelf()) << "a reused block stays";
  EXPECT_EQ(shrink->time, 0);
  EXPECT_NEAR(block->transform()->localScale().x, 7.0592f, 1e-4f);
}

TEST(CreaterrainTest, SpawnsFromItsPoolInTheRangeAndNothingWhenThePoolIsOut) {
  // A fixed seed makes the random positions the same on each run.
  Random::seed(3);
  World world;
  LogCapture log;
  GameObject* bloc = box(world, "bloc", {0, 0}, {1, 1}, BodyType::Static);
  bloc->addComponent<chutebloc>();
  // The template is switched off, so only its copies in the pool can be counted as active.
  bloc->setActive(false);
  auto* spawner = world.createObject("spawner")->addComponent<Createrrain>();
  spawner->bloc = bloc;
  spawner->MinPosition = -5;
  spawner->MaxPosition = 5;
  spawner->hauteurObjectmin = 2;
  spawner->hauteurObjectmax = 4;
  auto active = [&] {
    int n = 0;
    for (GameObject* b : spawner->blocs) n += b->activeSelf();
    return n;
  };
  // Just short of 15 s the pool is already filled with three copies, all still switched off.
  seconds(world, 14.9f);
  ASSERT_EQ(spawner->blocs.size(), 3u);
  EXPECT_EQ(active(), 0);
  // The counts are read at 15.1, 25.1, 35.1, 45.1 and 55.1 s. One block comes out in each of the
  // first three spans; after that the pool is empty and the count has to stay at 3.
  for (int expected : {1, 2, 3, 3, 3}) {
    seconds(world, expected == 1 ? 0.2f : 10);
    EXPECT_EQ(active(), expected);
  }
  for (GameObject* b : spawner->blocs) {
    Vector3 p = b->transform()->position();
    EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= 2 && p.y <= 4) << p.x << ", " << p.y;
  }
  // A block that shrank away goes back to the pool and comes out again.
  GameObject* first = spawner->blocs[0];
  // The clock stands at 55.1 s. The wait to 62.6 s lets the block shrink away before the next one
  // is due at about 65 s, and the wait to 72.6 s goes past that moment. This block is the one free
  // in the pool, so it must be the one that returns.
  first->getComponent<chutebloc>()->onCollisionEnter(Collision{});
  seconds(world, 7.5f);
  EXPECT_FALSE(first->activeSelf());
  seconds(world, 10);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->getComponent<chutebloc>()->time, 0);
}

TEST(blockrepulTest, FlashesGreenAndFadesIn18Steps) {
  World world;
  GameObject* block = box(world, "repul", {0, 0}, {1, 1}, BodyType::Static);
  auto* art = block->addComponent<SpriteRenderer>();
  auto* repul = block->addComponent<blockrepul>();
  steps(world, 1);
  repul->onCollisionEnter(Collision{});
  EXPECT_EQ(art->color, Color(0, 1, 0, 1));
  steps(world, 1);
  EXPECT_NEAR(art->color.g, 0.95f, 1e-4f);
  // With the step above this makes 18 steps of 0.05, which take the green from 1 to 0.1. A fade by
  // 5% of what is left would still stand at about 0.4.
  steps(world, 17);
  EXPECT_LE(repul->colorIntensity, 0.1f);
  float settled = art->color.g;
  // Once faded, the colour has to stay put and not run on below zero.
  steps(world, 5);
  EXPECT_EQ(art->color.g, settled);
}

// A figure: a root with two limbs, each a body with a collider; one is a foot mid-hop.
struct Figure {
  GameObject* root;
  std::vector<GameObject*> limbs;
};
// Both limbs hang under one root without a body of its own, which is how the tests below tell a
// whole fighter from a single part. The foot starts with haut set, so a test can see whether the
// zone cleared it.
Figure figure(World& world) {
  Figure f{world.createObject("Perso"), {}};
  for (int i = 0; i < 2; ++i) {
    GameObject* limb = box(world, "limb", {float(i), 0}, {0.3f, 1}, BodyType::Dynamic);
    limb->transform()->setParent(f.root->transform());
    f.limbs.push_back(limb);
  }
  f.limbs[1]->addComponent<Pied>()->haut = true;
  return f;
}

TEST(electricityTest, AFighterLosesEveryColliderAndAllTurning) {
  World world;
  LogCapture log;
  Figure f = figure(world);
  auto* zone = world.createObject("zone")->addComponent<electricity>();
  steps(world, 1);
  // One limb's collider goes in, yet the checks cover both limbs: the zone has to climb to the
  // root and work down from there.
  zone->onTriggerEnter(f.limbs[0]->getComponent<Collider>());
  EXPECT_EQ(zone->ParentStick, f.root);
  for (GameObject* limb : f.limbs) {
    EXPECT_FALSE(limb->getComponent<Collider>()->enabled());
    EXPECT_TRUE(hasConstraint(limb->getComponent<Rigidbody>()->constraints(), Constraints::FreezeRotation));
  }
  EXPECT_FALSE(f.limbs[1]->getComponent<Pied>()->haut);
  EXPECT_EQ(log.count("transparent"), 2);
}

TEST(electricityTest, ATeleportableObjectKeepsItsCollidersWithItsBodyFrozen) {
  World world;
  // A crate whose shell is marked: the shell's collider stays, the crate's body stops turning.
  GameObject* crate = box(world, "crate", {0, 0}, {1, 1}, BodyType::Dynamic);
  auto* shell = world.createObject("shell");
  shell->transform()->setParent(crate->transform());
  // The shell has a collider but no body of its own, so the freeze has to reach the body on its
  // parent, the crate.
  shell->addComponent<BoxCollider>()->setSize({1.2f, 1.2f});
  shell->addComponent<teleportable>();
  auto* zone = world.createObject("zone")->addComponent<electricity>();
  steps(world, 1);
  zone->onTriggerEnter(shell->getComponent<Collider>());
  EXPECT_TRUE(shell->getComponent<Collider>()->enabled());
  EXPECT_TRUE(crate->getComponent<Collider>()->enabled());
  EXPECT_TRUE(hasConstraint(crate->getComponent<Rigidbody>()->constraints(), Constraints::FreezeRotation));
}

// A shot that travels alone under its fighter's root (a guitar's note) keeps its
// colliders and only its own body stops turning; its fighter is left as it was.
TEST(electricityTest, AShotUnderAFighterFreezesOnlyItself) {
  World world;
  Figure f = figure(world);
  GameObject* note = box(world, "note", {3, 0}, {0.4f, 0.4f}, BodyType::Dynamic);
  // The note shares its root with the limbs, so a zone that went by the root alone would strip the
  // fighter too. The mark and the note's own body are what set it apart.
  note->transform()->setParent(f.root->transform());
  note->addComponent<teleportable>();
  auto* zone = world.createObject("zone")->addComponent<electricity>();
  steps(world, 1);
  zone->onTriggerEnter(note->getComponent<Collider>());
  EXPECT_TRUE(note->getComponent<Collider>()->enabled());
  EXPECT_TRUE(hasConstraint(note->getComponent<Rigidbody>()->constraints(), Constraints::FreezeRotation));
  for (GameObject* limb : f.limbs) {
    EXPECT_TRUE(limb->getComponent<Collider>()->enabled());
    EXPECT_FALSE(hasConstraint(limb->getComponent<Rigidbody>()->constraints(), Constraints::FreezeRotation));
  }
  EXPECT_TRUE(f.limbs[1]->getComponent<Pied>()->haut);
}

TEST(MontagneTest, GrowsToTenTimesItsMaximumAndEachTriggerRestartsItFromZero) {
  World world;
  auto* mound = world.createObject("Montagne");
  mound->addComponent<PolygonCollider>()->setPoints({{-1, 0}, {1, 0}, {0, 1}});
  auto* grow = mound->addComponent<Montagne>();
  // This is the growth per step as well: the size goes up by 0.3 a step until it reaches ten times
  // that, 3.0.
  grow->Maxtaille = 0.3f;
  mound->setActive(false);
  auto* collision = world.createObject("MontagneCollision");
  collision->setActive(false);
  GameObject* trigger = box(world, "trigger", {6, 1}, {1, 1}, BodyType::Static);
  auto* app = trigger->addComponent<MontagneApp>();
  app->Montagne = mound;
  app->MontagneCollision = collision;
  steps(world, 1);

  app->onCollisionEnter(Collision{});
  EXPECT_TRUE(mound->activeSelf() && collision->activeSelf());
  EXPECT_FALSE(trigger->activeSelf()) << "the trigger is spent";
  // The mound rises where the trigger stood, not where it was created.
  EXPECT_EQ(mound->transform()->position(), (Vector3{6, 1, 0}));
  steps(world, 1);
  EXPECT_FLOAT_EQ(mound->transform()->localScale().y, 0) << "from size 0";
  steps(world, 1);
  EXPECT_FLOAT_EQ(mound->transform()->localScale().y, 0.3f);
  EXPECT_FLOAT_EQ(mound->transform()->localScale().x, 0.15f);
  // Far more steps than the growth needs. Ten are enough to reach 3.0, and without the limit the
  // size would pass 60.
  steps(world, 200);
  EXPECT_NEAR(grow->taille, 3.0f, 1e-3f);

  // Switched off it is gone; raised again it starts over.
  mound->setActive(false);
  // No step has run since the mound was switched off, so the reset belongs to the switching off
  // itself and does not wait for the next raising.
  EXPECT_EQ(grow->taille, 0);
  EXPECT_EQ(mound->transform()->localScale(), (Vector3{0, 0, 0}));
  // The trigger switched itself off when it was used, so it has to be switched on again; moving it
  // shows that the mound takes the new place.
  trigger->setActive(true);
  trigger->transform()->setPosition({-4, 1, 0});
  app->onCollisionEnter(Collision{});
  steps(world, 1);
  EXPECT_FLOAT_EQ(mound->transform()->localScale().y, 0);
  EXPECT_EQ(mound->transform()->position(), (Vector3{-4, 1, 0}));
}

TEST(MovibleObjectTest, PausesThenRunsItsTwoLegsForEver) {
  World world;
  GameObject* platform = box(world, "platform", {0, 0}, {3, 0.4f}, BodyType::Kinematic);
  auto* shuttle = platform->addComponent<MovibleObject>();
  shuttle->Moove1 = {2, 0};
  shuttle->Moove2 = {-2, 0};
  // These limits count steps, not seconds: 50 steps are one second, so a leg at 2 units/s covers 2
  // units, and the pause of 25 steps lasts half a second.
  shuttle->time1Max = 50;
  shuttle->time2Max = 50;
  shuttle->timePauseMax = 25;
  auto x = [&] { return platform->transform()->position().x; };
  steps(world, 25);
  EXPECT_NEAR(x(), 0, 1e-4f) << "the pause";
  steps(world, 50);
  // The platform moves 0.04 in a step, so a tolerance of 0.05 allows it to turn one step early or
  // late.
  EXPECT_NEAR(x(), 2, 0.05f) << "one second of leg 1 at 2 units/s";
  steps(world, 50);
  EXPECT_NEAR(x(), 0, 0.05f) << "back along leg 2";
  steps(world, 25);
  EXPECT_NEAR(x(), 0, 0.05f);
  steps(world, 50);
  EXPECT_NEAR(x(), 2, 0.05f) << "and again";
}

// A rider is carried along by the platform and stopped by a wall the platform slides
// under; it is never put through it.
TEST(MovibleObjectTest, CarriesARiderUpToAWallAndNeverThroughIt) {
  World world;
  GameObject* platform = box(world, "platform", {0, 0}, {3, 0.4f}, BodyType::Kinematic);
  auto* shuttle = platform->addComponent<MovibleObject>();
  shuttle->Moove1 = {2, 0};
  // The first leg is as long as the loop below, so the platform keeps going right for the whole
  // test, almost 8 units.
  shuttle->time1Max = 200;
  shuttle->time2Max = 1;
  shuttle->timePauseMax = 1;
  platform->getComponent<Collider>()->setFriction(1);
  // The wall's underside is at 0.25 and the platform's top at 0.2, so the platform slips through
  // with 0.05 to spare, while the rider, standing from 0.2 to 0.8, cannot.
  box(world, "wall", {5, 1.7f}, {0.4f, 2.9f}, BodyType::Static);  // its foot just over the platform
  GameObject* rider = box(world, "rider", {0, 0.5f}, {0.6f, 0.6f}, BodyType::Dynamic);
  rider->getComponent<Collider>()->setFriction(1);
  float furthest = 0;
  for (int i = 0; i < 200; ++i) {
    steps(world, 1);
    // Taken after each step, so a rider pushed through the wall for a moment and thrown back would
    // still be caught.
    furthest = std::max(furthest, rider->transform()->position().x);
  }
  EXPECT_GT(platform->transform()->position().x, 7) << "the platform ran on under the wall";
  EXPECT_GT(furthest, 3.5f) << "carried";
  // The wall's face is at 4.8 and the rider is 0.3 from centre to side, so its centre may reach
  // 4.5, with 0.05 allowed for the solver.
  EXPECT_LT(furthest, 5 - 0.2f - 0.3f + 0.05f) << "stopped at the wall's face";
}

TEST(MovingObjectsTest, GlidesToItsTargetAndBackPausingAtBothEnds) {
  World world;
  GameObject* platform = box(world, "platform", {0, 0}, {3, 0.4f}, BodyType::Kinematic);
  auto* mover = platform->addComponent<MovingObjects>();
  mover->WhereToMove = {0, 4};
  mover->Time = 2;
  mover->StartDelay = 1;
  mover->LoopDelay = 0.5f;
  auto y = [&] { return platform->transform()->position().y; };
  // The start delay and the first loop delay add up to 1.5 s, so the platform is only now about to
  // leave.
  seconds(world, 1.5f);
  EXPECT_NEAR(y(), 0, 1e-3f);
  // At 3.7 s the two-second glide, which ended at 3.5 s, is over and the platform waits at the
  // top.
  seconds(world, 2.2f);
  EXPECT_NEAR(y(), 4, 0.05f);
  // The doubled pause lasts from 3.5 to 4.5 s and the way back takes two seconds more, so the
  // platform is due home at 6.5 s, just when it is looked at.
  seconds(world, 2.8f);
  EXPECT_NEAR(y(), 0, 0.1f) << "and back (the pause doubles at the turn of a yoyo)";
}

TEST(BoatControllerTest, FloatsOnItsWaterLineAndSinksUnderAWeight) {
  World world;
  GameObject* boat = box(world, "boat", {0, 1}, {4, 0.6f}, BodyType::Dynamic);
  auto* rb = boat->getComponent<Rigidbody>();
  rb->setMass(1);
  rb->setAngularDrag(5);
  Sprite hull("hull");
  // The drawn hull covers the same 4 by 0.6 as the collider, so the picture and the body agree on
  // where the boat ends.
  hull.rect({-2, -0.3f}, {2, 0.3f}, Color::white());
  boat->addComponent<SpriteRenderer>()->sprite = std::make_shared<Sprite>(std::move(hull));
  auto* floater = boat->addComponent<BoatController>();
  floater->waterDensity = 4;
  seconds(world, 8);
  // The resting height is measured and not assumed; the weight is placed from it and the sinking
  // is judged against it.
  float afloat = boat->transform()->position().y;
  EXPECT_GT(afloat, -2) << "held up by the water";
  EXPECT_LT(afloat, 2);
  EXPECT_LT(std::fabs(rb->velocity().y), 0.2f) << "the bobbing dies down";
  // The weight starts 0.1 above the deck, since the half heights 0.3 and 0.4 make 0.7. At half the
  // boat's mass it must press the boat down without sinking it.
  GameObject* weight = box(world, "weight", {0, afloat + 0.8f}, {0.8f, 0.8f}, BodyType::Dynamic);
  weight->getComponent<Rigidbody>()->setMass(0.5f);
  seconds(world, 6);
  EXPECT_LT(boat->transform()->position().y, afloat - 0.1f);
  EXPECT_GT(boat->transform()->position().y, -2) << "still afloat";
}

TEST(GareManagerTest, TheLampTurnsRedWellBeforeTheTrainReachesTheArena) {
  World world;
  GameObject* train = box(world, "Train", {-110, 0}, {20, 2}, BodyType::Kinematic);
  auto* run = train->addComponent<Train>();
  run->direction = 1;
  // Longer than the 22 s or so that the test can last.
  run->waitSeconds = 30;
  auto* lamp = world.createObject("AlarmeHaut");
  auto* art = lamp->addComponent<SpriteRenderer>();
  auto* station = world.createObject("Gare")->addComponent<GareManager>();
  station->Train1 = train;
  station->AlarmeHaut = lamp;
  steps(world, 1);
  EXPECT_EQ(art->color, Color(0, 0.2f, 0, 0.3f));
  // From red to the edge of a 25-unit-wide arena.
  float redAt = -1, arenaAt = -1, t = 0;
  // Gives up after 12 s of game time, so a train that does not come fails the assertions below and
  // does not hang the test.
  for (; t < 12 && arenaAt < 0; t += 0.02f) {
    steps(world, 1);
    if (redAt < 0 && art->color == Color(0.9f, 0, 0, 0.3f)) redAt = t;
    // The train is 20 long, so its front is 10 ahead of its position. The front starts at -100 and
    // has 75 units to go to reach -25.
    if (train->transform()->position().x + 10 >= -25) arenaAt = t;
  }
  ASSERT_GE(redAt, 0);
  ASSERT_GE(arenaAt, 0);
  EXPECT_GE(arenaAt - redAt, 1.5f) << "warning enough to leave the track";
  seconds(world, 10);
  EXPECT_GT(train->transform()->position().x, 80) << "it crossed";
  // After the train has crossed, the lamp must be back at exactly the dim green it started with.
  EXPECT_EQ(art->color, Color(0, 0.2f, 0, 0.3f));
}

// The train throws what stands on its track ahead of it, and passes under a fighter on
// a platform over its band without touching it.
TEST(TrainTest, ThrowsWhatIsInItsBandAndPassesEverythingElseBy) {
  World world;
  box(world, "floor", {0, -0.5f}, {80, 1}, BodyType::Static);
  // The platform's underside is at 2.0 and the train's top at 1.6, so a clear gap of 0.4 is left
  // between them.
  box(world, "platform", {6, 2.2f}, {4, 0.4f}, BodyType::Static);
  GameObject* train = box(world, "Train", {-40, 0.8f}, {18, 1.6f}, BodyType::Kinematic);
  // A trigger collider does not push bodies, so the throw measured below has to come from the
  // Train component and not from the contact.
  train->getComponent<BoxCollider>()->setIsTrigger(true);
  auto* run = train->addComponent<Train>();
  run->waitSeconds = 30;
  GameObject* onTrack = box(world, "on the track", {0, 0.4f}, {0.8f, 0.8f}, BodyType::Dynamic);
  GameObject* above = box(world, "on the platform", {6, 2.8f}, {0.8f, 0.8f}, BodyType::Dynamic);
  // Half a second lets both boxes settle before the reference position is taken; otherwise
  // settling would count as being moved by the train.
  seconds(world, 0.5f);
  const Vector3 aboveAt = above->transform()->position();
  float highest = 0, aboveMoved = 0;
  while (train->transform()->position().x < 40) {
    steps(world, 1);
    // The peak is kept because the thrown box may be back on the floor by the time the train is
    // past. It rests at 0.4, so 1.5 cannot be reached without a throw.
    highest = std::max(highest, onTrack->transform()->position().y);
    aboveMoved = std::max(aboveMoved, (above->transform()->position() - aboveAt).length());
  }
  EXPECT_GT(highest, 1.5f) << "thrown";
  EXPECT_GT(onTrack->transform()->position().x, 3) << "thrown ahead of the train";
  EXPECT_LT(aboveMoved, 0.01f) << "not in its band";
}

TEST(BackdropTest, ParallaxLayersFollowTheCameraByTheirShareAndDriftAgainstIt) {
  World world;
  auto* cam = world.createObject("Main Camera");
  auto* far = world.createObject("far")->addComponent<Parallax>();
  far->cam = cam;
  far->parallaxEffect = 0.8f;
  far->transform()->setPosition({3, 2, 0});
  auto* drift = world.createObject("drift")->addComponent<Parralax>();
  drift->Speed = 10;
  // One step runs with the camera still at the origin, so that the jump to x = 10 is seen as a
  // move between two steps.
  steps(world, 1);
  cam->transform()->setPosition({10, 0, 0});
  steps(world, 1);
  // The layer adds its share of the camera's move to its own starting place: 0.8 of 10 is 8, on
  // top of 3. The height is left alone.
  EXPECT_FLOAT_EQ(far->transform()->position().x, 3 + 8);
  EXPECT_FLOAT_EQ(far->transform()->position().y, 2);
  // The camera moved 10 to the right: the drift moves 10 × Speed × step the other way.
  EXPECT_NEAR(drift->transform()->position().x, -2, 1e-4f);
  steps(world, 3);
  EXPECT_NEAR(drift->transform()->position().x, -2, 1e-4f) << "a still camera, a still backdrop";
}

TEST(DecorTest, RotateTurnsAboutTheUprightAndCopieSpriteFollowsItsSprite) {
  World world;
  auto* sign = world.createObject("sign")->addComponent<Rotate>();
  auto* lamp = world.createObject("lamp")->addComponent<SpriteRenderer>();
  auto* glow = world.createObject("glow");
  glow->addComponent<SpriteRenderer>();
  glow->addComponent<CopieSprite>()->SpriteCopie = lamp;
  steps(world, 1);
  seconds(world, 0.9f);
  // 46 steps have run at 2 degrees a step, which makes 92; the tolerance allows one step more or
  // less.
  EXPECT_NEAR(sign->angle.y, 92, 2.5f);
  // The turn is drawn by scaling the width with the cosine of the angle. Just past 90 degrees the
  // cosine is slightly negative, so the sign shows its mirrored side.
  EXPECT_NEAR(sign->transform()->localScale().x, std::cos(sign->angle.y * 3.14159265f / 180), 1e-4f);
  lamp->setEnabled(false);
  steps(world, 1);
  EXPECT_FALSE(glow->getComponent<SpriteRenderer>()->enabled());
  lamp->setEnabled(true);
  steps(world, 1);
  EXPECT_TRUE(glow->getComponent<SpriteRenderer>()->enabled());
}

TEST(ArenaPiecesTest, APausedFightHoldsEveryMovingPiece) {
  struct Case {
    const char* name;
    std::function<GameObject*(World&)> make;
  };
  // The legs are long on purpose: the shuttle's 500 steps and the glide's 10 s outlast the 3.5 s
  // of the test, so a piece that stands still was held by the pause and had not simply come to an
  // end or a turn.
  const std::vector<Case> cases = {
      {"shuttle", [](World& w) {
         GameObject* o = box(w, "p", {0, 0}, {2, 0.4f}, BodyType::Kinematic);
         auto* m = o->addComponent<MovibleObject>();
         m->Moove1 = {3, 0};
         m->time1Max = 500;
         m->timePauseMax = 1;
         return o;
       }},
      {"glide", [](World& w) {
         GameObject* o = box(w, "p", {0, 0}, {2, 0.4f}, BodyType::Kinematic);
         auto* m = o->addComponent<MovingObjects>();
         m->WhereToMove = {20, 0};
         m->Time = 10;
         return o;
       }},
      {"train", [](World& w) {
         GameObject* o = box(w, "t", {-60, 0}, {10, 2}, BodyType::Kinematic);
         o->addComponent<Train>();
         return o;
       }},
      {"spinning sign", [](World& w) {
         GameObject* o = w.createObject("s");
         o->addComponent<Rotate>();
         return o;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* piece = c.make(world);
    seconds(world, 1);
    Vector3 at = piece->transform()->position(), scale = piece->transform()->localScale();
    // The frames go on running while game time stands still, so a piece that counted frames
    // instead of scaled time would move on here.
    world.time().timeScale = 0;
    seconds(world, 2);
    // Exact equality, without a tolerance: even a slow creep during the pause is a failure.
    EXPECT_EQ(piece->transform()->position(), at);
    EXPECT_EQ(piece->transform()->localScale(), scale);
    world.time().timeScale = 1;
    seconds(world, 0.5f);
    // Either change counts as moving, because the sign turns on the spot and shows it in its
    // scale, while the others change position. It also proves that the piece was able to move,
    // without which the checks above would mean nothing.
    EXPECT_TRUE(piece->transform()->position() != at || piece->transform()->localScale() != scale) << "moves again";
  }
}

}  // namespace
