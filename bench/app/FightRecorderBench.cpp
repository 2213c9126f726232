// What recording a fight costs a frame: the duel's frame with two fingers moving, with and
// without the recorder taking every event and frame, side by side.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <optional>

#include "app/CommandLine.h"
#include "app/FightRecorder.h"
#include "app/MatchDirector.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "match/GameManager.h"
#include "match/barre.h"
#include "match/endgame.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"

namespace {

void BM_DuelFrame(benchmark::State& state) {
  const bool recorded = state.range(0) != 0;
  registerScenes();
  GameManager::OnePlayer = false;
  GameManager::Survival = false;
  MapSelection::IsRandom = false;
  SelectionManager::SelectedMapIndex = 1;
  Random::seed(7);
  World world;
  AppOptions options;
  MatchDirector director(options);
  std::optional<FightRecorder> recorder;
  if (recorded) recorder.emplace(world, "");  // in memory: the file is written once, at the result
  world.loadSceneNow(kFightScene);
  world.physics().nativeWorld()->SetAllowSleeping(false);
  GameManager::instance->PlayerHeathBar->setHp(1e9f);
  GameManager::instance->EnemyhealthBar->setHp(1e9f);
  endgame::DisableAllZones(world);
  long frame = 0;
  auto one = [&] {
    // Two thumbs on the sticks, as in a two-player fight.
    const float wobble = static_cast<float>(frame++ % 40);
    world.input().pushPointer({PointerEvent::Type::Move, 1, {190 + wobble, 180}});
    world.input().pushPointer({PointerEvent::Type::Move, 2, {1090 - wobble, 180}});
    director.beforeFrame(world);
    if (recorder) recorder->beforeFrame(director, 1.0f / 60);
    world.runFrame(1.0f / 60);
  };
  world.input().pushPointer({PointerEvent::Type::Down, 1, {190, 180}});
  world.input().pushPointer({PointerEvent::Type::Down, 2, {1090, 180}});
  for (int i = 0; i < 200; ++i) one();
  for (auto _ : state) one();
}
BENCHMARK(BM_DuelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
