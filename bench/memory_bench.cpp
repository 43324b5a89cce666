// Peak memory of a headless run through every scene with a 1920 x 1080 picture of each,
// as the built-in demo takes them: the process's peak resident size, and the most the sprite cache held.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <memory>

#include "platform/app/Systems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Scene.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSystem.h"
#include "scenes/Scenes.h"

using namespace pf;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerScene = 90;  // the demo's 1.5 s before each picture

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void EveryScene(benchmark::State& state) {
  size_t cachePeak = 0;
  for (auto _ : state) {
    PlayerPrefs::install(std::make_unique<MemoryPrefStore>());
    Engine engine;
    engine.renderEnabled = false;  // headless: a frame is drawn only for a picture
    installSystems(engine, true);
    RenderSystem* render = engine.system<RenderSystem>();
    render->setOutputSize(1920, 1080);  // the game's default resolution
    for (const std::string& scene : SceneManager::sceneNames()) {
      engine.requestScene(scene);
      for (int i = 0; i < kFramesPerScene; ++i) engine.frame(kFrame);
      SDL_FreeSurface(render->capture());
    }
    cachePeak = render->sprites().peakBytes();
  }
  state.counters["scenes"] = double(SceneManager::sceneNames().size());
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
  state.counters["sprite_cache_peak_MB"] = double(cachePeak) / (1 << 20);
  state.counters["sprite_cache_budget_MB"] = double(SpriteCache::kDefaultBudget) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  returnLargeBlocksToSystem();  // as the game does
  registerGameScenes();
  benchmark::RegisterBenchmark("EveryScene", EveryScene)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
