// The arenas as the fight's set-up finds them: every template carries what a match
// needs, and falling out of any of them ends the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "arenas/BoatController.h"
#include "arenas/MapController.h"
#include "arenas/MovingObjects.h"
#include "arenas/TrackPeices.h"
#include "arenas/electricity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/World.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/FightRecord.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "match/endgame.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/Arenas.h"
#include "scenes/FighterPrefab.h"
#include "scenes/Scenes.h"
#include "keys/WeaponSlot.h"
#include "weapons/grappin.h"

namespace {

class ArenasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::global().openInMemory();
    registerScenes();
    GameManager::OnePlayer = true;
    GameManager::Survival = GameManager::OnlineMode = false;
    SelectionManager::SelectedPlayerWeapon = SelectionManager::SelectedEnemyWeapon = kSwordSlot;
  }
  void TearDown() override { MapSelection::IsRandom = true; }
  void loadArena(int index) {
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = index;
    world.loadSceneNow(kFightScene);
  }
  World world;
};

// Counts the fighters' body parts that touch the object it sits on.
class FighterTouches : public ComponentOf<FighterTouches> {
 public:
  int count = 0;
  void onCollisionEnter(const Collision& hit) override {
    const int layer = hit.gameObject->layer();
    if (layer == kFirstFighterLayer || layer == kSecondFighterLayer) ++count;
  }
};

int countTagged(GameObject* root, const std::string& tag, int layer = -1) {
  int n = 0;
  for (Transform* child : root->transform()->children()) {
    GameObject* o = child->gameObject();
    if (o->tag() == tag && (layer < 0 || o->layer() == layer)) ++n;
    n += countTagged(o, tag, layer);
  }
  return n;
}

TEST_F(ArenasTest, EveryTemplateHasGroundWallsZonesAndStartMarksClearOfCornersAndHazards) {
  loadArena(1);
  GameBegin* setup = world.findObjectOfType<GameBegin>();
  ASSERT_NE(setup, nullptr);
  ASSERT_GE(setup->Maps.size(), 4u);
  EXPECT_EQ(setup->MapsIndex.size(), setup->Maps.size());
  for (int index = 0; index < static_cast<int>(setup->Maps.size()); ++index) {
    GameObject* map = setup->mapTemplate(index);
    ASSERT_NE(map, nullptr) << index;
    SCOPED_TRACE(map->name());
    EXPECT_FALSE(map->activeSelf()) << "templates wait for set-up";
    EXPECT_GE(countTagged(map, "sol", kGroundLayer), 1);
    EXPECT_GE(countTagged(map, "mur"), 1);
    auto* controller = map->getComponent<MapController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->StartingplayerPos, nullptr);
    EXPECT_NE(controller->StartingEnemyPos, nullptr);
    EXPECT_NE(controller->bg, nullptr);
    int zones = 0;
    for (endgame* zone : map->getComponentsInChildren<endgame>(true)) {
      ++zones;
      EXPECT_NE(zone->rbjoueur1, nullptr);
      EXPECT_NE(zone->rbjoueur2, nullptr);
    }
    EXPECT_GE(zones, 3) << "below and both sides";

    // Fighters that start within two weapons' reach meet blade to blade before they have
    // any speed and stay at weapon's length: the harbour's mirrors with marks 9 apart
    // lasted 2-4 times as long as elsewhere, the forest's lances 12 apart 5 times.
    EXPECT_GE(std::fabs(controller->StartingEnemyPos->localPosition().x - controller->StartingplayerPos->localPosition().x),
              14.0f);
    // Start marks clear of corners and of the pieces that drop or shock.
    for (Transform* mark : {controller->StartingplayerPos, controller->StartingEnemyPos}) {
      const float x = mark->localPosition().x;
      for (Transform* child : map->transform()->children()) {
        GameObject* o = child->gameObject();
        const float dx = std::fabs(o->transform()->localPosition().x - x);
        if (o->name() == "mur") {
          EXPECT_GE(dx, 4.5f) << "a start mark near a wall at " << o->transform()->localPosition().x;
        }
        if (o->getComponent<TrackPeices>() || o->getComponent<electricity>()) {
          EXPECT_GE(dx, 3.0f) << o->name() << " under a start mark";
        }
      }
    }
  }
  EXPECT_EQ(arenaTable().size(), setup->Maps.size()) << "one name in the chooser per arena";
}

TEST_F(ArenasTest, FallingOutOfAnyArenaEndsTheMatchOnce) {
  for (int index = 1; index <= static_cast<int>(arenaTable().size()); ++index) {
    SCOPED_TRACE(index);
    MainMenuController::SetUserCoins(0);
    loadArena(index);
    for (int i = 0; i < 100; ++i) world.runFrame(0.02f);  // settled, fighting
    ASSERT_FALSE(FightRecord::current().finished);
    // Throw the first fighter far below the ground.
    AllFindGameObjects::instance->Player->transform()->translate({0, -17, 0});
    for (int i = 0; i < 30 && !FightRecord::current().finished; ++i) world.runFrame(0.02f);
    const FightRecord& record = FightRecord::current();
    ASSERT_TRUE(record.finished);
    EXPECT_EQ(record.title, "You Lose");
    EXPECT_GT(record.firstHp, 0) << "a fall, not a knock-out";
    for (int i = 0; i < 200; ++i) world.runFrame(0.02f);
    EXPECT_EQ(MainMenuController::UserCoins(), 20);
  }
}

// The live floor takes every collider of a fighter who touches it, with its body or
// with any part of its weapon, however deep under the weapon it hangs (the guitar's
// beam): the fighter can no longer touch an out-of-arena zone, so the shock itself is
// the fall that ends the match.
TEST_F(ArenasTest, AFighterShockedByTheLiveFloorLosesByTheFall) {
  enum class By { Body, Blade, WeaponPart };
  struct Case {
    const char* name;
    By by;
    WeaponSlot weapon;
  };
  for (const Case& c : {Case{"it drops onto the floor", By::Body, kSwordSlot},
                        Case{"its blade touches the floor", By::Blade, kSwordSlot},
                        Case{"its guitar's beam touches the floor", By::WeaponPart, kGuitarSlot}}) {
    SCOPED_TRACE(c.name);
    MainMenuController::SetUserCoins(0);
    SelectionManager::SelectedEnemyWeapon = c.weapon;
    loadArena(6);
    for (int i = 0; i < 100; ++i) world.runFrame(0.02f);
    ASSERT_FALSE(FightRecord::current().finished);
    electricity* live = world.findObjectOfType<electricity>();
    ASSERT_NE(live, nullptr);
    GameObject* enemy = AllFindGameObjects::instance->Enemy;
    if (c.by == By::Body) {
      Vector3 from = enemy->getComponentInChildren<Rigidbody>()->transform()->position();
      Vector3 to = live->transform()->position();
      enemy->transform()->translate({to.x - from.x, to.y - from.y + 0.5f, 0});
    } else {
      // The blade hangs from the fighter's root; the beam from the guitar under it.
      Collider* part = nullptr;
      for (Collider* col : enemy->getComponentsInChildren<Collider>(true)) {
        GameObject* o = col->gameObject();
        bool deep = o->transform()->parent() != enemy->transform();
        if (o->layer() == kSecondWeaponLayer && deep == (c.by == By::WeaponPart) &&
            (deep || col->enabled()))
          part = col;
      }
      ASSERT_NE(part, nullptr) << "the enemy holds such a weapon";
      live->onTriggerEnter(part);
    }
    for (int i = 0; i < 300 && !FightRecord::current().finished; ++i) world.runFrame(0.02f);
    int enabled = 0;
    for (Collider* col : enemy->getComponentsInChildren<Collider>()) enabled += col->enabled() ? 1 : 0;
    EXPECT_EQ(enabled, 0) << "the floor took its colliders";
    const FightRecord& record = FightRecord::current();
    ASSERT_TRUE(record.finished);
    EXPECT_EQ(record.title, "You Win");
    EXPECT_GT(record.secondHp, 0) << "a fall, not a knock-out";
  }
}

// A hook in flight is joined to its fighter by nothing: on the live floor it neither
// shocks its fighter nor loses its own colliders (it used to, and then never struck again).
TEST_F(ArenasTest, AHookInFlightOnTheLiveFloorIsLetBe) {
  SelectionManager::SelectedEnemyWeapon = kGrapplingHookSlot;
  loadArena(6);
  for (int i = 0; i < 100; ++i) world.runFrame(0.02f);
  electricity* live = world.findObjectOfType<electricity>();
  ASSERT_NE(live, nullptr);
  GameObject* enemy = AllFindGameObjects::instance->Enemy;
  grappin* hook = enemy->getComponentInChildren<grappin>();
  ASSERT_NE(hook, nullptr);
  hook->GrabJoint->setEnabled(false);  // let go, as for a shot
  int before = 0;
  for (Collider* col : enemy->getComponentsInChildren<Collider>()) before += col->enabled() ? 1 : 0;
  live->onTriggerEnter(hook->GrabStatic->getComponent<Collider>());
  for (int i = 0; i < 50; ++i) world.runFrame(0.02f);
  EXPECT_FALSE(FightRecord::current().finished);
  int after = 0;
  for (Collider* col : enemy->getComponentsInChildren<Collider>()) after += col->enabled() ? 1 : 0;
  EXPECT_EQ(after, before);

  // Held again, the hook is the fighter's weapon like any other.
  hook->GrabJoint->setEnabled(true);
  live->onTriggerEnter(hook->GrabStatic->getComponent<Collider>());
  for (int i = 0; i < 300 && !FightRecord::current().finished; ++i) world.runFrame(0.02f);
  EXPECT_TRUE(FightRecord::current().finished);
  EXPECT_EQ(FightRecord::current().title, "You Win");
}

// The harbour's boats rock in their basins and nothing takes them away: a boat knocked
// over and carried off in a fighter's limbs kept that fighter on "ground" all the way up,
// steering upwards out of everyone's reach.
TEST_F(ArenasTest, TheHarboursBoatsRockInPlaceWhateverShovesThem) {
  loadArena(7);
  for (int i = 0; i < 100; ++i) world.runFrame(0.02f);
  int boats = 0;
  for (BoatController* boat : world.findObjectsOfType<BoatController>()) {
    ++boats;
    auto* body = boat->getComponent<Rigidbody>();
    const Vector2 home = body->position();
    body->addForce({30, 120}, ForceMode::Impulse);
    body->addTorque(400, ForceMode::Impulse);
    float furthest = 0, steepest = 0;
    for (int i = 0; i < 150; ++i) {
      world.runFrame(0.02f);
      furthest = std::max(furthest, (body->position() - home).length());
      steepest = std::max(steepest, std::fabs(body->rotation()));
    }
    EXPECT_LT(furthest, 0.2f) << "stays in its basin";
    EXPECT_LT(steepest, 27.0f) << "never capsizes";
    EXPECT_GT(steepest, 5.0f) << "rocks";
  }
  EXPECT_EQ(boats, 2);
}

// A boat pressed down at one end by both fighters' weight stops with its deck's low end
// a step below the bank beside it: tipped 25 degrees it sank two units under the bank,
// its deck sloping down into the bank's face, and a pair of fighters locked blade on
// blade slid into that corner and stayed pressed there for nine minutes.
TEST_F(ArenasTest, AHarbourBoatPressedDownAtOneEndLeavesNoDeepCornerAtTheBank) {
  for (float end : {-1.0f, 1.0f}) {
    SCOPED_TRACE(end);
    loadArena(7);
    for (int i = 0; i < 100; ++i) world.runFrame(0.02f);
    float weight = 0;
    for (GameObject* fighter : {AllFindGameObjects::instance->Player, AllFindGameObjects::instance->Enemy})
      for (Rigidbody* part : fighter->getComponentsInChildren<Rigidbody>()) weight += part->mass() * 9.81f;
    ASSERT_GT(weight, 0.0f);
    std::vector<BoatController*> boats = world.findObjectsOfType<BoatController>();
    ASSERT_EQ(boats.size(), 2u);
    for (int i = 0; i < 200; ++i) {
      for (BoatController* boat : boats) {
        auto* body = boat->getComponent<Rigidbody>();
        Transform* at = boat->transform();
        const float halfWidth = boat->getComponent<PolygonCollider>()->points()[1].x;
        body->addForceAtPosition({0, -weight}, at->transformPoint({end * halfWidth, 0}));
      }
      world.runFrame(0.02f);
    }
    for (BoatController* boat : boats) {
      float lowest = 1e9f;
      for (Vector2 corner : boat->getComponent<PolygonCollider>()->points())
        if (corner.y > 0) lowest = std::min(lowest, boat->transform()->transformPoint(corner).y);
      EXPECT_LT(kArenaGroundTop - lowest, 1.5f) << "the deck's low end under the bank's top";
    }
  }
}

// The harbour's crane platform glides over the quay above the heads of fighters standing
// on their start marks: at head height it swept both off their feet on every pass, and
// an idle player's flung blade beat the computer fighter on 7% of seeds.
TEST_F(ArenasTest, TheHarboursCranePlatformPassesOverStandingFighters) {
  GameManager::OnePlayer = false;  // nobody steers: both fighters stand where they start
  loadArena(7);
  for (int i = 0; i < 10; ++i) world.runFrame(0.02f);  // the arena is copied in
  std::vector<FighterTouches*> platforms;
  for (MovingObjects* platform : world.findObjectsOfType<MovingObjects>())
    platforms.push_back(platform->gameObject()->addComponent<FighterTouches>());
  ASSERT_EQ(platforms.size(), 1u);
  // The start delay and a whole pass from one boat to the other, over both marks.
  for (int i = 0; i < 600; ++i) world.runFrame(0.02f);
  EXPECT_GT(platforms[0]->transform()->position().x, 10.0f) << "it has crossed the quay";
  EXPECT_EQ(platforms[0]->count, 0);
}

// A fighter is out once it has dropped past the floor off an end, not while it is over
// the end above the floor: standing on the end wall and leaning out, or flung over it
// and able to steer back, its bar nearly full (the side zones used to reach up to the
// sky and burst it there). Below the floor's level beyond the end, even pinned against
// the outer face by its own steering, it is out and the match ends.
TEST_F(ArenasTest, AFighterPastTheGroundsEndIsOutOnlyOnceBelowTheFloor) {
  struct Case {
    const char* name;
    float aboveFloor;  // where the chest is held, a unit and a half past the ground's end
    bool out;
  };
  // The chest stands 3.4 above the feet.
  for (const Case& c : {Case{"leaning out from the top of an end wall", 7.5f, false},
                        Case{"over the end, its feet just above the floor", 4.5f, false},
                        Case{"fallen past the floor beyond the end", -1.5f, true}}) {
    for (int index = 1; index <= static_cast<int>(arenaTable().size()); ++index) {
      SCOPED_TRACE(std::string(c.name) + ", arena " + std::to_string(index));
      loadArena(index);
      for (int i = 0; i < 100; ++i) world.runFrame(0.02f);
      ASSERT_FALSE(FightRecord::current().finished);
      auto* controller = world.findObjectOfType<MapController>();  // the arena in play
      ASSERT_NE(controller, nullptr);
      GameObject* map = controller->gameObject();
      float groundEnd = -1e9f;
      for (Transform* child : map->transform()->children())
        if (child->gameObject()->tag() == "sol")
          if (auto* box = child->gameObject()->getComponent<BoxCollider>())
            groundEnd = std::max(groundEnd, child->position().x + box->size().x * 0.5f);

      // Held still there, its limbs reaching a unit or more either way.
      GameObject* enemy = AllFindGameObjects::instance->Enemy;
      AllFindGameObjects::instance->EnemyBout->getComponent<PlayerDirection>()->setEnabled(false);
      Vector3 from = enemy->getComponentInChildren<Rigidbody>()->transform()->position();
      enemy->transform()->translate({groundEnd + 1.6f - from.x, kArenaGroundTop + c.aboveFloor - from.y, 0});
      for (Rigidbody* body : enemy->getComponentsInChildren<Rigidbody>()) {
        body->setGravityScale(0);
        body->setVelocity({});
      }
      for (int i = 0; i < 50 && !FightRecord::current().finished; ++i) world.runFrame(0.02f);
      const FightRecord& record = FightRecord::current();
      ASSERT_EQ(record.finished, c.out);
      if (!c.out) continue;
      EXPECT_EQ(record.title, "You Win");
      EXPECT_GT(record.secondHp, 0) << "a fall, not a knock-out";
    }
  }
}

}  // namespace
