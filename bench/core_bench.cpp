// Frame cost of the script lifecycle and of waiting sequences.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace pf;

namespace {

// Each benchmark builds one engine without rendering before its timed loop and then times single
// frames of 1/60 s, so set-up stays out of the result.
struct Empty : Script {
  void update() override {}
};

struct Waiter : Script {
  Sequence longWait() { co_await wait(1e9); }
};

void FrameWithScripts(benchmark::State& state) {
  Engine engine;
  engine.renderEnabled = false;
  engine.build([&] {
    for (int i = 0; i < state.range(0); ++i) GameObject::create("O")->addComponent<Empty>();
  });
  // Runs one untimed frame, so whatever the new scripts need only once is not measured.
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(FrameWithScripts)->Arg(5000)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingSequences(benchmark::State& state) {
  Engine engine;
  engine.renderEnabled = false;
  Ref<Waiter> w;
  engine.build([&] { w = GameObject::create("W")->addComponent<Waiter>(); });
  // All the sequences run on one script, so range(0) changes their number while the object count
  // stays the same.
  for (int i = 0; i < state.range(0); ++i) w->startSequence(w->longWait());
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(FrameWithWaitingSequences)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
