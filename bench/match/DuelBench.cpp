// One physics step of the duel: both fighters, their weapons and the pilot running,
// through the whole engine; and the same bodies, colliders and joints stepped by Box2D
// alone, with no components, so the engine's and the game's own cost shows as a ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/FightRecord.h"
#include "match/barre.h"
#include "match/endgame.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "engine/core/Random.h"
#include "scenes/Scenes.h"

namespace {

void loadDuel(World& world, int playerWeapon, int enemyWeapon) {
  registerScenes();
  GameManager::OnePlayer = true;
  GameManager::Survival = false;
  GameManager::OnlineMode = false;
  SelectionManager::SelectedPlayerWeapon = playerWeapon;
  SelectionManager::SelectedEnemyWeapon = enemyWeapon;
  // The same arena and the same dice for every run.
  MapSelection::IsRandom = false;
  SelectionManager::SelectedMapIndex = 1;
  Random::seed(7);
  world.loadSceneNow("GamePlayNew");
  // Nobody dies while it is measured, and both worlds do the same work at every step.
  world.physics().nativeWorld()->SetAllowSleeping(false);
  GameManager::instance->PlayerHeathBar->setHp(1e9f);
  GameManager::instance->EnemyhealthBar->setHp(1e9f);
  // Past the start-up: weapons switched on, the pilot rolling, the fighters in contact.
  for (int i = 0; i < 300; ++i) world.runFrame(0.02f);
  // Nobody falls out either: the measured world keeps both fighters.
  endgame::DisableAllZones(world);
}

void BM_DuelStepEngine(benchmark::State& state) {
  World world;
  loadDuel(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) world.runFrame(0.02f);  // exactly one physics step per frame
  if (FightRecord::current().finished) state.SkipWithError("the fight ended while it was measured");
  state.counters["bodies"] = world.physics().nativeWorld()->GetBodyCount();
  state.counters["joints"] = world.physics().nativeWorld()->GetJointCount();
}
BENCHMARK(BM_DuelStepEngine)->Args({0, 0})->Args({13, 13})->Unit(benchmark::kMicrosecond);

// The very same Box2D world the duel built, stepped bare.
void BM_DuelStepBox2dOnly(benchmark::State& state) {
  World world;
  loadDuel(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  b2World* bare = world.physics().nativeWorld();
  for (auto _ : state) bare->Step(0.02f, 8, 3);
  state.counters["bodies"] = bare->GetBodyCount();
  state.counters["joints"] = bare->GetJointCount();
}
BENCHMARK(BM_DuelStepBox2dOnly)->Args({0, 0})->Args({13, 13})->Unit(benchmark::kMicrosecond);

}  // namespace
