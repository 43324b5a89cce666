// Cost of the tween step, and proof that starting and finishing tweens does not allocate once the
// service's pools have grown: every heap allocation of the process is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Visual.h"
#include "platform/tween/Tween.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace pf;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Sprite : Component, Visual {
  Color c;
  Color color() const override { return c; }
  void setColor(Color v) override { c = v; }
  int sortingOrder() const override { return 0; }
};

struct Bar : Script {
  float value = 0;
  void onValue(float v) { value = v; }
};

struct Fixture {
  Engine engine;
  TweenSystem& tweens = engine.addSystem<TweenSystem>();
  std::vector<Ref<GameObject>> objects;

  explicit Fixture(int count, bool parented = false) {
    engine.renderEnabled = false;
    Ref<GameObject> parent;
    if (parented) {
      parent = GameObject::create("Parent");
      parent->transform().setPosition({3, 1, 0});
      parent->transform().setLocalScale({2, 2, 1});
    }
    objects.reserve(size_t(count));
    for (int i = 0; i < count; ++i) objects.push_back(GameObject::create("O", parent));
  }
};

// 10,000 objects, each with a move that never ends; one tween step per iteration.
void TweenStepRunningMoves(benchmark::State& state) {
  Fixture f(int(state.range(0)), state.range(1) != 0);
  for (size_t i = 0; i < f.objects.size(); ++i)
    Tween::moveTo(f.objects[i], {float(i % 100), 5, 0}).time(10).loop(LoopType::PingPong).ease(Ease::InOutQuad);
  f.tweens.advance(float(kFrame), float(kFrame));
  for (auto _ : state) f.tweens.advance(float(kFrame), float(kFrame));
  state.counters["tweens"] = double(f.tweens.liveCount());
}
BENCHMARK(TweenStepRunningMoves)->ArgNames({"objects", "parented"})->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// The same, as a whole engine frame (scripts, sequences and destroys have nothing to do).
void FrameWithRunningMoves(benchmark::State& state) {
  Fixture f(int(state.range(0)));
  for (size_t i = 0; i < f.objects.size(); ++i)
    Tween::moveTo(f.objects[i], {float(i % 100), 5, 0}).time(10).loop(LoopType::Loop);
  f.engine.frame(kFrame);
  for (auto _ : state) f.engine.frame(kFrame);
}
BENCHMARK(FrameWithRunningMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every frame starts 1,000 tweens of mixed kinds (some replacing running ones) and finishes the
// 1,000 started the frame before.
void StartAndFinishTweens(benchmark::State& state) {
  constexpr int kPerFrame = 1000;
  Fixture f(kPerFrame);
  Ref<Bar> bar = f.objects[0]->addComponent<Bar>();
  for (size_t i = 0; i < f.objects.size(); i += 4) {
    f.objects[i]->addComponent<Sprite>();
    GameObject::create("Child", f.objects[i])->addComponent<Sprite>();
  }
  auto oneFrame = [&] {
    for (int i = 0; i < kPerFrame; ++i) {
      Ref<GameObject> o = f.objects[size_t(i)];
      switch (i % 4) {
        case 0: Tween::fadeTo(o, float(i % 2)).time(0.0f); break;
        case 1: Tween::moveTo(o, {1, 2, 0}).time(0.0f); break;
        case 2: Tween::valueTo(o, 0, 1, bar.get(), &Bar::onValue).time(0.0f); break;
        case 3: Tween::punchScale(o, {1, 1, 1}).time(0.0f); break;
      }
      if (i % 4 == 1 && i % 3 == 0) Tween::moveTo(o, {3, 2, 0}).time(0.0f);  // replaces the one just asked for
    }
    f.tweens.advance(float(kFrame), float(kFrame));
  };
  long start = g_allocations.load();
  for (int warm = 0; warm < 10; ++warm) oneFrame();
  long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    oneFrame();
    ++frames;
  }
  long after = g_allocations.load();
  state.counters["allocs_per_frame"] = double(after - before) / double(frames);
  state.counters["allocs_while_pools_grow"] = double(before - start);  // shows the counter is live
  state.counters["tweens_per_frame"] = kPerFrame;
}
BENCHMARK(StartAndFinishTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
