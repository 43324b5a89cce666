// Per real scene: load time to the first rendered frame, the frame's logic and physics without
// rendering, and a software-rendered 1280 x 720 frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Systems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSystem.h"
#include "scenes/Scenes.h"

using namespace pf;

namespace {

// Times three things for each registered scene, all through start, which builds an engine over new
// in-memory preferences, requests the scene and runs one frame. The load benchmark times that call
// itself. The two frame benchmarks make it before their loop and time only later frames, with
// rendering off or on.
constexpr double kFrame = 1.0 / 60;

// A fresh engine with the scene loaded; "Loaded" 3 keeps the settings loader from reloading.
std::unique_ptr<Engine> start(const std::string& scene, bool render) {
  PlayerPrefs::install(std::make_unique<MemoryPrefStore>());
  // Must follow install, because it writes to the store just installed, and must precede the scene
  // request so that the loading scene finds the value.
  PlayerPrefs::setInt("Loaded", 3);
  auto engine = std::make_unique<Engine>();
  engine->renderEnabled = render;
  installSystems(*engine, true);
  engine->system<RenderSystem>()->setOutputSize(1280, 720);
  engine->requestScene(scene);
  engine->frame(kFrame);
  return engine;
}

void LoadToFirstFrame(benchmark::State& state, std::string scene) {
  for (auto _ : state) {
    auto engine = start(scene, true);
    // Only building and loading are timed. Destroying the engine here, with the clock stopped,
    // also means that no two engines are alive when the next iteration calls start.
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

void LogicFrame(benchmark::State& state, std::string scene) {
  auto engine = start(scene, false);
  // 60 frames of 1/60 s play one second of game time untimed, so the work of a scene's opening
  // moments does not distort the per-frame figure.
  for (int i = 0; i < 60; ++i) engine->frame(kFrame);
  for (auto _ : state) engine->frame(kFrame);
}

void RenderedFrame(benchmark::State& state, std::string scene) {
  auto engine = start(scene, true);
  for (int i = 0; i < 60; ++i) engine->frame(kFrame);
  for (auto _ : state) engine->frame(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  // Has to come before the loop, which reads the scene names registered here.
  registerGameScenes();
  for (const std::string& scene : SceneManager::sceneNames()) {
    benchmark::RegisterBenchmark(("LoadToFirstFrame/" + scene).c_str(), LoadToFirstFrame, scene)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark(("LogicFrame/" + scene).c_str(), LogicFrame, scene)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("RenderedFrame/" + scene).c_str(), RenderedFrame, scene)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
