// The fair ratio: the whole engine frame (every component, the pose copies, the
// interface, drawing to the null backend) against Box2D's own step inside the same
// frames. 1.0 would mean the engine costs nothing next to the physics it steps. For
// the duel scene, for 2, 6 and 12 stick-figure ragdolls built from the fighter prefab,
// and for a survival run with twelve computer fighters alive at once (its real-time
// factor too). scripts/fair-ratio-callgrind.sh counts the same in instructions.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "match/AiJoint.h"
#include "match/FightRecord.h"
#include "match/GameManager.h"
#include "match/barre.h"
#include "match/SurvivalModeHandler.h"
#include "match/endgame.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/FighterPrefab.h"
#include "scenes/Scenes.h"
#include "keys/WeaponSlot.h"

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

// FAIR_RATIO_FRAMES fixes how many frames are measured, so that instruction counts
// of two builds cover the very same frames.
const int kFixedFrames = [] {
  const char* frames = std::getenv("FAIR_RATIO_FRAMES");
  return frames ? std::atoi(frames) : 0;
}();
void frameCount(benchmark::internal::Benchmark* b) {
  if (kFixedFrames > 0) b->Iterations(kFixedFrames);
}

void loadDuel(World& world) {
  registerScenes();
  GameManager::OnePlayer = true;
  GameManager::Survival = false;
  GameManager::OnlineMode = false;
  SelectionManager::SelectedPlayerWeapon = kSwordSlot;
  SelectionManager::SelectedEnemyWeapon = kSwordSlot;
  MapSelection::IsRandom = false;
  SelectionManager::SelectedMapIndex = 1;
  Random::seed(7);
  world.loadSceneNow("GamePlayNew");
  world.physics().nativeWorld()->SetAllowSleeping(false);
  GameManager::instance->PlayerHeathBar->setHp(1e9f);
  GameManager::instance->EnemyhealthBar->setHp(1e9f);
  for (int i = 0; i < 300; ++i) world.runFrame(kFrame);
  endgame::DisableAllZones(world);
}

// Fighters standing on a long floor, far enough apart not to touch, paired off so
// each one's steering has somebody to face.
void loadRagdolls(World& world, int count) {
  Random::seed(7);
  GameObject* floor = world.createObject("floor");
  floor->setLayer(kGroundLayer);
  floor->transform()->setPosition({0, -1});
  floor->addComponent<BoxCollider>()->setSize({count * 8.0f + 20, 2});
  std::vector<FighterParts> fighters;
  for (int i = 0; i < count; ++i)
    fighters.push_back(buildFighter(world, {i % 2 == 1, {(i - count / 2.0f) * 8.0f, 1.95f}, nullptr}));
  for (int i = 0; i + 1 < count; i += 2) connectFighters(fighters[i], fighters[i + 1], nullptr, nullptr);
  world.flushSpawns();
  world.physics().nativeWorld()->SetAllowSleeping(false);
  for (int i = 0; i < 100; ++i) world.runFrame(kFrame);
}

// The survival arena with the given number of computer fighters chasing a person who
// cannot die; the fighters cannot die either, and no wave comes, so the count holds.
SurvivalModeHandler* loadSurvival(World& world, int foes) {
  registerScenes();
  GameManager::OnePlayer = false;
  GameManager::Survival = true;
  GameManager::OnlineMode = false;
  SelectionManager::SelectedPlayerWeapon = kSwordSlot;
  Random::seed(7);
  world.loadSceneNow("GamePlayNew");
  world.physics().nativeWorld()->SetAllowSleeping(false);
  GameManager* manager = GameManager::instance;
  manager->PlayerHeathBar->setHp(1e9f);
  manager->StopInstatingAi = false;
  for (int i = 0; i < 60; ++i) world.runFrame(kFrame);
  // The set-up makes the survival arena from its template once the fighters settle.
  auto found = world.findObjectsOfType<SurvivalModeHandler>();
  if (found.empty()) return nullptr;
  SurvivalModeHandler* waves = found[0];
  // A few at a time, so that two never drop onto one spawn point together.
  waves->MaxAndMinNumberOfObject = {3, 3};
  while (static_cast<int>(waves->ActivePlayer.size()) < foes) {
    waves->SpawnWave();
    while (static_cast<int>(waves->ActivePlayer.size()) > foes) {
      world.destroy(waves->ActivePlayer.back());
      waves->ActivePlayer.pop_back();
    }
    world.flushSpawns();
    for (AiJoint* joint : world.findObjectsOfType<AiJoint>()) world.destroy(joint);
    for (int i = 0; i < 50; ++i) world.runFrame(kFrame);
  }
  // Past the drop: everybody on the floor and in the fight.
  for (int i = 0; i < 200; ++i) world.runFrame(kFrame);
  return waves;
}

// Kept out of line: the callgrind script counts what happens inside it.
[[gnu::noinline]] void measuredFrame(World& world) { world.runFrame(kFrame); }

struct Measured {
  double frameSeconds = 0;  // the whole frames
  double box2dSeconds = 0;  // Box2D's steps inside them
};

// The built-in sounds are lazy: the first play of each works its clip out once per
// run. That one-off belongs to the warm-up, not to the steady frames measured.
void prepareSounds() {
  SoundBank& bank = SoundBank::builtin();
  for (const std::string& name : bank.names())
    if (ClipPtr clip = bank.get(name)) clip->frameCount();
}

Measured measure(benchmark::State& state, World& world) {
  prepareSounds();
  PhysicsWorld& physics = world.physics();
  physics.timeBox2dSteps(true);
  const double box2dBefore = physics.box2dStepSeconds();
  Measured m;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    measuredFrame(world);
    m.frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  m.box2dSeconds = physics.box2dStepSeconds() - box2dBefore;
  state.counters["fair_ratio"] = m.box2dSeconds > 0 ? m.frameSeconds / m.box2dSeconds : 0;
  state.counters["bodies"] = physics.nativeWorld()->GetBodyCount();
  return m;
}

void BM_FairRatioDuel(benchmark::State& state) {
  World world;
  loadDuel(world);
  measure(state, world);
  if (FightRecord::current().finished) state.SkipWithError("the fight ended while it was measured");
}
BENCHMARK(BM_FairRatioDuel)->Apply(frameCount)->Unit(benchmark::kMicrosecond);

void BM_FairRatioRagdolls(benchmark::State& state) {
  World world;
  loadRagdolls(world, static_cast<int>(state.range(0)));
  measure(state, world);
}
BENCHMARK(BM_FairRatioRagdolls)->Arg(2)->Arg(6)->Arg(12)->Apply(frameCount)->Unit(benchmark::kMicrosecond);

// Twelve computer fighters at once: the frame against Box2D's step, and simulated
// seconds per wall second (a frame is one 0.02 s physics step).
void BM_FairRatioSurvival(benchmark::State& state) {
  World world;
  SurvivalModeHandler* waves = loadSurvival(world, static_cast<int>(state.range(0)));
  if (!waves) {
    state.SkipWithError("no survival arena");
    return;
  }
  const Measured m = measure(state, world);
  const double simulated = state.iterations() * kFrame;
  state.counters["alive"] = static_cast<double>(waves->ActivePlayer.size());
  state.counters["real_time_factor"] = m.frameSeconds > 0 ? simulated / m.frameSeconds : 0;
  // The most the frame could reach on this core if nothing but Box2D's step cost anything.
  state.counters["step_only_rtf"] = m.box2dSeconds > 0 ? simulated / m.box2dSeconds : 0;
  if (GameManager::instance->SurvivalCompletePanel->activeSelf()) state.SkipWithError("the run ended while it was measured");
}
BENCHMARK(BM_FairRatioSurvival)->Arg(12)->Apply(frameCount)->Unit(benchmark::kMicrosecond);

}  // namespace
