/*
 * Checks how a match is set up on its first frame from static mode flags, the map choice and a
 * rotation position that outlives the scene. SetUpScene wires a manager, a registry, two fighter
 * bodies, bars and arena templates to a GameBegin component; a test sets the statics, runs a frame
 * and looks at what is switched on and which arena copies exist. Templates end up hidden and
 * copies carry their id, so a search for active marks tells which arena was chosen. The last tests
 * follow the fighters from frozen to released.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "arenas/MapController.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "match/AllFindGameObjects.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "match/SurvivalModeController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"

namespace {

// Tells the arena copies apart.
struct MapMark : ComponentOf<MapMark> {
  int id = -1;
};

// Joins the interface the manager holds with a component the world can create and find, so that
// the arena's handler can be recognised by pointer.
struct FakeSurvival : public ComponentOf<FakeSurvival>, public SurvivalModeController {};

// These are static and a match played from the rotation moves MapInt on, so without a reset a case
// would start where the last one ended.
void resetModes() {
  Log::setEcho(false);
  GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = false;
  MapSelection::IsRandom = true;
  SelectionManager::SelectedMapIndex = 0;
  GameBegin::MapInt = 0;
}

// The parts of a fight scene that set-up touches: the manager and registry, two falling
// fighter bodies, both bars, the connection checker, the boundary, arena templates and
// the survival arena template.
struct SetUpScene {
  World& world;
  GameManager* manager = nullptr;
  AllFindGameObjects* registry = nullptr;
  Rigidbody* first = nullptr;
  Rigidbody* second = nullptr;
  GameObject *leftBar, *rightBar, *checker, *boundary, *survivalArena, *enemy;
  std::vector<GameObject*> maps;
  GameBegin* begin = nullptr;

  SetUpScene(World& w, int mapCount, std::vector<int> rotation) : world(w) {
    GameObject* managerObject = world.createObject("GameManager");
    managerObject->setTag("GameManager");
    manager = managerObject->addComponent<GameManager>();
    registry = world.createObject("AllFindGameObjects")->addComponent<AllFindGameObjects>();
    first = body("Perso", -4);
    enemy = world.createObject("Perso Enemy");
    // The second body is a child of the enemy object, so switching the enemy off takes its body
    // with it; the player's registry entry is the body itself.
    second = body("bout2", 4, enemy);
    registry->Player = first->gameObject();
    registry->Enemy = enemy;

    leftBar = hidden("PlayerBar");
    rightBar = hidden("EnemyBar");
    checker = world.createObject("checkInternetConnection");  // shown in the scene, so hiding shows
    boundary = world.createObject("Boundry");
    survivalArena = world.createObject("SurvivalMap");
    survivalArena->addComponent<FakeSurvival>();
    for (int i = 0; i < mapCount; ++i) {
      GameObject* map = world.createObject("Map " + std::to_string(i));  // left shown: set-up hides them
      map->addComponent<MapMark>()->id = i;
      maps.push_back(map);
    }

    begin = world.createObject("GameBegin")->addComponent<GameBegin>();
    begin->rbjoueur1 = first;
    begin->rbjoueur2 = second;
    begin->BarreGauche = leftBar;
    begin->BarreDroite = rightBar;
    begin->checkInternetConnection = checker;
    begin->Boundry = boundary;
    begin->SurvivalMap = survivalArena;
    begin->Maps = maps;
    begin->MapsIndex = std::move(rotation);
  }

  Rigidbody* body(const std::string& name, float x, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent);
    o->transform()->setPosition({x, 3});
    o->addComponent<CircleCollider>();
    return o->addComponent<Rigidbody>();
  }
  GameObject* hidden(const std::string& name) {
    GameObject* o = world.createObject(name);
    o->setActive(false);
    return o;
  }
  // Ids of the arenas in play (templates are hidden, so only copies are found).
  std::vector<int> arenasInPlay() const {
    std::vector<int> ids;
    for (MapMark* mark : world.findObjectsOfType<MapMark>()) ids.push_back(mark->id);
    return ids;
  }
};

class GameBeginTest : public ::testing::Test {
 protected:
  void SetUp() override { resetModes(); }
  void TearDown() override { resetModes(); }
};

// In these cases the connection checker follows the online flag, even with the one-player flag set
// as well, and the bars follow the manager's HealthBar whatever the mode.
TEST_F(GameBeginTest, ModeDecidesConnectionCheckerAndHealthBars) {
  struct Case {
    const char* name;
    bool onePlayer, survival, online, healthBar;
    bool checkerShown;
  };
  const Case cases[] = {
      {"one player", true, false, false, true, false},
      {"online", true, false, true, true, true},
      {"two players", false, false, false, true, false},
      {"survival", false, true, false, true, false},
      {"online, no health bars", true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetModes();
    GameManager::OnePlayer = c.onePlayer;
    GameManager::Survival = c.survival;
    GameManager::OnlineMode = c.online;
    World world;
    SetUpScene scene(world, 2, {0, 1});
    scene.manager->HealthBar = c.healthBar;
    // The capture has to be in place before the frame in which set-up writes its messages.
    LogCapture log;
    world.runFrame(0.02f);

    // The scene never sets SkinChoose, so the component has to find the manager itself.
    EXPECT_EQ(scene.begin->SkinChoose, scene.manager);
    EXPECT_EQ(scene.checker->activeSelf(), c.checkerShown);
    EXPECT_EQ(scene.leftBar->activeSelf(), c.healthBar);
    EXPECT_EQ(scene.rightBar->activeSelf(), c.healthBar);
    for (GameObject* map : scene.maps) EXPECT_FALSE(map->activeSelf());
    auto flag = [](bool v) { return std::string(v ? "True" : "False"); };
    EXPECT_TRUE(log.contains("Online mode = " + flag(c.online)));
    EXPECT_TRUE(log.contains("One Player mode = " + flag(c.onePlayer)));
    EXPECT_TRUE(log.contains("survival mode = " + flag(c.survival)));
  }
}

// With three maps and a rotation of {2, 0, 1}, choice 1 gives map 0 and choice 3 gives map 2.
// Choices 4 and 0 have no map, so the rotation's first entry, again map 2, is used; MapInt going
// to 1 is what tells this from a direct choice.
TEST_F(GameBeginTest, ChosenMapIndexCreatesThatMap) {
  struct Case {
    int chosen;
    int expectedMap;
    int mapIntAfter;
  };
  // Index k is the k-th map; an index without a map falls back to the rotation.
  const Case cases[] = {{1, 0, 0}, {3, 2, 0}, {4, 2, 1}, {0, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("chosen map " + std::to_string(c.chosen));
    resetModes();
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = c.chosen;
    World world;
    SetUpScene scene(world, 3, {2, 0, 1});
    world.runFrame(0.02f);
    EXPECT_EQ(scene.arenasInPlay(), std::vector<int>{c.expectedMap});
    EXPECT_EQ(GameBegin::MapInt, c.mapIntAfter);
    EXPECT_TRUE(scene.boundary->activeSelf());
    // After a direct choice RandomMap holds the chosen index, counted from 1; after a rotation it
    // holds the map's own index, counted from 0.
    if (c.mapIntAfter == 0) {
      EXPECT_EQ(scene.begin->RandomMap, c.chosen);
    }
  }
}

TEST_F(GameBeginTest, RotationWalksInOrderThenRestartsAnywhereButTheLastPosition) {
  const std::vector<int> rotation = {2, 0, 1};
  // Each match gets a new world, so the place in the rotation is carried from one to the next by
  // the static MapInt alone.
  auto playOne = [&] {
    World world;
    SetUpScene scene(world, 3, rotation);
    world.runFrame(0.02f);
    std::vector<int> inPlay = scene.arenasInPlay();
    EXPECT_EQ(inPlay.size(), 1u);
    EXPECT_EQ(scene.begin->RandomMap, inPlay.empty() ? -1 : inPlay[0]);
    return scene.begin->RandomMap;
  };
  // Consecutive matches of the process walk the rotation from its start.
  EXPECT_EQ(playOne(), 2);
  EXPECT_EQ(playOne(), 0);
  EXPECT_EQ(playOne(), 1);
  EXPECT_EQ(GameBegin::MapInt, 3);

  std::set<int> restartPositions;
  for (int seed = 1; seed <= 40; ++seed) {
    Random::seed(seed);
    // A MapInt of 3 is past the end of a rotation of three, so this match has to restart it.
    GameBegin::MapInt = 3;
    const int map = playOne();
    // MapInt ends one past the position just played: a restart at position 1 creates map 0 and
    // leaves 2.
    const int position = GameBegin::MapInt - 1;
    ASSERT_TRUE(position == 0 || position == 1) << "restarted at position " << position;
    EXPECT_EQ(map, rotation[position]);
    restartPositions.insert(position);
  }
  // Forty seeds give both allowed positions a chance to come up; position 2 would play map 1 twice
  // running.
  EXPECT_EQ(restartPositions, (std::set<int>{0, 1}));
}

TEST_F(GameBeginTest, SurvivalCreatesTheSurvivalArenaInsteadOfAMap) {
  GameManager::Survival = true;
  GameBegin::MapInt = 1;
  World world;
  SetUpScene scene(world, 3, {0, 1, 2});
  world.runFrame(0.02f);

  EXPECT_TRUE(scene.arenasInPlay().empty());
  // The rotation keeps its place, since no map was taken from it.
  EXPECT_EQ(GameBegin::MapInt, 1);
  EXPECT_FALSE(scene.survivalArena->activeSelf());
  std::vector<FakeSurvival*> arenas = world.findObjectsOfType<FakeSurvival>();
  // The template is hidden, so the single one found is the copy, and the manager must hold that
  // one.
  ASSERT_EQ(arenas.size(), 1u);
  EXPECT_NE(arenas[0]->gameObject(), scene.survivalArena);
  EXPECT_EQ(scene.manager->SurvivalModeHandler, static_cast<SurvivalModeController*>(arenas[0]));
  EXPECT_FALSE(scene.enemy->activeSelf());
  EXPECT_FALSE(scene.boundary->activeSelf());
  EXPECT_EQ(scene.begin->TotalMap, 0);
  EXPECT_EQ(scene.begin->minMap, -1);
}

// For a count of 5 the loop sees frames 1 to 3 end frozen and the fourth releases the fighters.
// For 2 the loop does not run and the first frame releases them; 1 and 0 behave the same as 2.
TEST_F(GameBeginTest, FightersStayFrozenThroughNMinusOneSteps) {
  struct Case {
    int count;
    int frozenSteps;  // step handlers that begin with the fighters frozen
  };
  // A count below 2 would never reach the release: such fighters go at the first step.
  const Case cases[] = {{2, 1}, {5, 4}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    resetModes();
    World world;
    SetUpScene scene(world, 1, {0});
    scene.begin->count = c.count;
    const Vector2 start = scene.first->transform()->position().xy();
    for (int step = 1; step < c.frozenSteps; ++step) {
      world.runFrame(0.02f);
      EXPECT_EQ(scene.first->constraints(), Constraints::FreezeAll) << "step " << step;
      EXPECT_EQ(scene.second->constraints(), Constraints::FreezeAll) << "step " << step;
      EXPECT_EQ(scene.first->position(), start) << "step " << step;
    }
    world.runFrame(0.02f);
    EXPECT_EQ(scene.first->constraints(), Constraints::None);
    EXPECT_EQ(scene.second->constraints(), Constraints::None);
    for (int i = 0; i < 10; ++i) world.runFrame(0.02f);
    EXPECT_LT(scene.first->position().y, start.y - 0.1f);  // released bodies fall
  }
}

// The arena copy's own start puts the frozen fighters on its marks, where they wait.
TEST_F(GameBeginTest, CreatedArenaPlacesTheFrozenFightersOnItsMarks) {
  MapSelection::IsRandom = false;
  // Counted from 1, index 2 is maps[1], the arena that gets the marks below.
  SelectionManager::SelectedMapIndex = 2;
  World world;
  SetUpScene scene(world, 2, {0, 1});
  // A count of 4 holds the fighters through the two frames checked and releases them in the third.
  scene.begin->count = 4;
  GameObject* arena = scene.maps[1];
  GameObject* playerMark = world.createObject("PlayerStart", arena);
  // The bodies start at y = 3, so standing at y = 6 shows that they were moved while frozen.
  playerMark->transform()->setPosition({-2, 6});
  GameObject* enemyMark = world.createObject("EnemyStart", arena);
  enemyMark->transform()->setPosition({2.5f, 6});
  auto* controller = arena->addComponent<MapController>();
  controller->StartingplayerPos = playerMark->transform();
  controller->StartingEnemyPos = enemyMark->transform();
  controller->StartingPlayer = scene.first->gameObject();
  controller->StartingEnemy = scene.second->gameObject();

  for (int step = 1; step <= 2; ++step) {
    world.runFrame(0.02f);
    EXPECT_EQ(scene.first->position(), Vector2(-2, 6)) << "step " << step;
    EXPECT_EQ(scene.second->position(), Vector2(2.5f, 6)) << "step " << step;
  }
  EXPECT_EQ(scene.arenasInPlay(), std::vector<int>{1});
  for (int i = 0; i < 10; ++i) world.runFrame(0.02f);
  EXPECT_LT(scene.first->position().y, 5.9f);
}

}  // namespace
