// The paint booth of "Level0", software-rendered at 1280 x 720: a still frame, and a frame in which
// one more mask is painted (the masked coat is cut again). Budget: 8 ms, like any rendered frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "levels/DecoManager.h"
#include "platform/app/Systems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"

using namespace pf;

namespace {

constexpr double kFrame = 1.0 / 60;

std::unique_ptr<Engine> booth() {
  PlayerPrefs::install(std::make_unique<MemoryPrefStore>());
  PlayerPrefs::setInt("Loaded", 3);
  PlayerPrefs::setInt("isDeco", 1);
  auto engine = std::make_unique<Engine>();
  engine->renderEnabled = true;
  installSystems(*engine, true);
  engine->system<RenderSystem>()->setOutputSize(1280, 720);
  engine->requestScene("Level0");
  for (int i = 0; i < 60; ++i) engine->frame(kFrame);
  EventSystem::setSelected(GameObject::find("Color4"));
  DecoManager::Instance->selectColor();
  return engine;
}

void BM_BoothFrame(benchmark::State& state) {
  auto engine = booth();
  DecoManager& deco = *DecoManager::Instance;
  Ref<GameObject> masks = deco.masksParent[0];
  size_t next = 0;
  for (auto _ : state) {
    if (state.range(0)) {
      if (next == masks->childCount()) {
        state.PauseTiming();
        deco.selectColor();  // a new coat, every mask bare again
        next = 0;
        state.ResumeTiming();
      }
      deco.ColorMaskCollider(deco.Tools[0], masks->child(next++));
    }
    engine->frame(kFrame);
  }
}
BENCHMARK(BM_BoothFrame)->Arg(0)->Arg(1)->ArgName("painting")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  registerGameScenes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
