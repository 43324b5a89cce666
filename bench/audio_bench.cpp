// Start-up cost of synthesising every game sound, and the mixer's cost per device buffer.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/AudioClips.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

using namespace pf;

namespace {

const std::filesystem::path kSounds = TW_ASSET_DIR "/sounds";

void SynthesizeAllSounds(benchmark::State& state) {
  Log::setEcho(false);
  size_t samples = 0;
  for (auto _ : state) {
    AudioClips library(kSounds);  // a fresh library: nothing cached
    samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds))
      if (entry.path().extension() == ".recipe") samples += library.load(entry.path().stem().string())->samples().size();
  }
  state.counters["seconds_of_sound"] = double(samples) / AudioClip::kSampleRate;
}
BENCHMARK(SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// The one long clip, made when the first scene starts its music.
void SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AudioClips(kSounds).load("music"));
}
BENCHMARK(SynthesizeMusic)->Unit(benchmark::kMillisecond);

void MixBuffer(benchmark::State& state) {
  AudioClips library(kSounds);
  std::vector<MixVoice> voices;
  for (int i = 0; i < state.range(0); ++i)
    voices.push_back({library.load(i % 2 ? "engine" : "music"), 0, 0.75f + 0.1f * float(i % 5), 0.5f, true});
  std::vector<float> out(1024);
  for (auto _ : state) {
    mixVoices(out, voices, 0.8f);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixBuffer)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
