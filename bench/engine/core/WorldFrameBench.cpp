// The engine's frame loop: one frame of updates of N components, with nothing else in
// the world, so that the cost of the lifecycle dispatch itself shows.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Ticker : public ComponentOf<Ticker> {
 public:
  float value = 0;
  void physicsStep() override { value += 1; }
  void update() override { value *= 0.5f; }
  void lateUpdate() override { value += 0.25f; }
};

void BM_FrameOfComponentUpdates(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.createObject("ticker")->addComponent<Ticker>();
  world.flushSpawns();
  world.runFrame(0.02f);  // starts
  for (auto _ : state) world.runFrame(0.02f);  // one physics step and one frame each
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfComponentUpdates)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
