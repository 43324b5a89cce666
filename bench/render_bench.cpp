// Start-up to the first frame, and the cost of one software-rendered 1280 x 720 frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

using namespace pf;

namespace {

const std::vector<std::string> kArt = {
    "sprites/game/truck_mixer_full.svg", "sprites/game/truck_fire_full.svg", "sprites/game/coin.svg",
    "sprites/game/stone.svg",            "sprites/game/btn_play.svg",        "sprites/game/driver_0.svg",
    "sprites/game/crane.svg",            "sprites/game/star.svg",            "sprites/game/truck_dump_wheel.svg",
    "sprites/fx_soft_circle.svg",
};

// Sprites of the sizes scenes use (0.4 to 2.4 units: nuts, coins, tools, buttons), one in four
// turned, spread over the view, above a full-view background.
void buildScene(int sprites, int masked) {
  auto cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  auto bg = GameObject::create("Background");
  bg->transform().setPosition({0, 0, 5});
  bg->addComponent<SpriteRenderer>("sprites/game/bg_farm.svg", Vec2{17.8f, 10}, Color::white(), -100);
  uint32_t seed = 12345;
  auto next = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
  };
  for (int i = 0; i < sprites; ++i) {
    auto obj = GameObject::create("Sprite" + std::to_string(i));
    obj->transform().setPosition({next(-8, 8), next(-4.5f, 4.5f), 0});
    if (i % 4 == 0) obj->transform().setLocalEulerAngles({0, 0, next(0, 360)});
    float size = next(0.4f, 2.4f);
    obj->addComponent<SpriteRenderer>(kArt[size_t(i) % kArt.size()], Vec2{size, size}, Color::white(), i % 7);
  }
  for (int i = 0; i < masked; ++i) {
    auto dent = GameObject::create("Dent" + std::to_string(i));
    dent->transform().setPosition({-7.5f + float(i % 10) * 1.6f, i < 10 ? 2.0f : -2.0f, 0});
    auto sr = dent->addComponent<SpriteRenderer>("sprites/shape_square.svg", Vec2{1.5f, 1.5f}, Color::hex(0x9b30ff), 10);
    sr->maskInteraction = MaskInteraction::VisibleInsideMask;
    for (int m = 0; m < 3; ++m) {
      auto mask = GameObject::create("Mask", dent);
      mask->transform().setLocalPosition({-0.4f + 0.4f * float(m), 0.2f * float(m % 2), 0});
      mask->addComponent<SpriteMask>("sprites/shape_circle.svg", Vec2{0.6f, 0.6f});
    }
  }
}

void finishFrame(RenderSystem& rs) {
  rs.drawFrame();
  SDL_RenderFlush(rs.renderer());  // the software renderer draws batched commands here
}

// A fresh engine, systems and sprite cache each time: everything is rasterised anew.
void StartupToFirstFrame(benchmark::State& state) {
  Log::setEcho(false);
  Assets::setRoot(TW_ASSET_DIR);
  for (auto _ : state) {
    TestWorld world;
    RenderSystem& rs = *world.engine().system<RenderSystem>();
    rs.setOutputSize(1280, 720);
    world.build([] { buildScene(100, 0); });
    world.frames(1);
    finishFrame(rs);
  }
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// `range(0)` 1: the masks move every frame, so every masked sprite is composed again.
void SoftwareFrame(benchmark::State& state) {
  Log::setEcho(false);
  Assets::setRoot(TW_ASSET_DIR);
  TestWorld world;
  RenderSystem& rs = *world.engine().system<RenderSystem>();
  rs.setOutputSize(1280, 720);
  world.build([] { buildScene(300, 20); });
  finishFrame(rs);  // warm: rasterised and composed once
  std::vector<Ref<SpriteMask>> masks = GameObject::findObjectsOfType<SpriteMask>();
  float step = 1e-3f;
  for (auto _ : state) {
    if (state.range(0))
      for (auto& m : masks) m->transform().translate({0, step, 0});
    step = -step;
    finishFrame(rs);
  }
}
BENCHMARK(SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
