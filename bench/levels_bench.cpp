// The real driving levels' frame without rendering: each level is loaded as the game loads it and
// driven with the gas held, so every frame runs its whole track of colliders, triggers, coins and
// set pieces besides the vehicle. Budget: 1 ms per frame.
#include <benchmark/benchmark.h>

#include "driving/CarInput.h"
#include "levels/DecoManager.h"
#include "platform/app/TestWorld.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

const char* const kLevels[] = {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "RacingLevel"};
constexpr int kFrames = 1200;  // 20 s of driving, before the first carrier

void BM_LevelFrame(benchmark::State& state) {
  static bool registered = (registerGameScenes(), true);
  (void)registered;
  const char* level = kLevels[state.range(0)];
  state.SetLabel(level);
  TestWorld world;
  auto drive = [&] {
    world.loadScene(level);
    world.seconds(1.5);  // the settings loader's reload
    if (DecoManager::Instance) DecoManager::Instance->startRace();  // the builder's level opens with its track choice
    CarInput::Instance->Gas();
  };
  drive();
  int frames = 0;
  for (auto _ : state) {
    if (++frames == kFrames) {
      state.PauseTiming();
      drive();
      frames = 0;
      state.ResumeTiming();
    }
    world.frames(1);
  }
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
