/*
 * Renders recipes to clips and measures the samples: peak level, length, zero crossings and the
 * step across a loop seam. Short recipes go through parseSoundRecipe and synthesize, while the
 * recipe files in the asset directory are loaded through AudioClips, so a bad sound asset fails
 * here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClips.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"

using namespace pf;

namespace {

// Largest absolute sample in [from, to), with the end capped at the buffer's size; an empty range
// gives 0.
float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

ClipRef synth(const char* text) { return synthesize(parseSoundRecipe(text, "test"), "test"); }

TEST(Synthesizer, EveryGameSoundIsAudibleModerateAndInRange) {
  Log::clear();
  AudioClips library(TW_ASSET_DIR "/sounds");
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(library.directory())) {
    if (entry.path().extension() != ".recipe") continue;
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ClipRef clip = library.load(name);
    ++count;
    EXPECT_GT(clip->length(), 0.05);
    EXPECT_LE(clip->length(), 20.0);
    float peak = peakOf(clip->samples());
    EXPECT_GT(peak, 0.1f);  // audible
    EXPECT_LE(peak, 1.0f);
    // A NaN would slip past the peak checks, because std::max keeps the old peak when compared
    // with one.
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s));
  }
  // Without this, a directory with no recipes would pass.
  EXPECT_GT(count, 0);
  EXPECT_EQ(Log::errorCount(), 0u);
}

TEST(Synthesizer, LayersSitWhereTheRecipePutsThem) {
  ClipRef clip = synth("sine\n pitch 440\n start 0.5\n duration 0.2\n envelope 0 0 1 0\n");
  size_t half = AudioClip::kSampleRate / 2;
  EXPECT_EQ(clip->samples().size(), size_t(0.7 * AudioClip::kSampleRate + 0.5));
  EXPECT_EQ(peakOf(clip->samples(), 0, half), 0.0f);
  EXPECT_NEAR(peakOf(clip->samples(), half), 1.0f, 1e-3);
  // 440 Hz: count rising zero crossings over the 0.2 s tone.
  int crossings = 0;
  // Starts one past the tone's first sample because it looks back by one; 440 Hz for 0.2 seconds
  // gives about 88 cycles.
  for (size_t i = half + 1; i < clip->samples().size(); ++i)
    crossings += clip->samples()[i - 1] < 0 && clip->samples()[i] >= 0;
  EXPECT_NEAR(crossings, 88, 1);
}

TEST(Synthesizer, ALoudSumIsScaledToFitAndVolumeApplies) {
  // Three equal tones in phase would peak near 3 without the scaling.
  ClipRef loud = synth("sine\n pitch 200\n duration 0.1\nsine\n pitch 200\n duration 0.1\nsine\n pitch 200\n duration 0.1\n");
  EXPECT_NEAR(peakOf(loud->samples()), 1.0f, 1e-6);
  ClipRef quiet = synth("volume 0.25\nsine\n pitch 200\n duration 0.1\n");
  EXPECT_NEAR(peakOf(quiet->samples()), 0.25f, 1e-3);
}

TEST(Synthesizer, ALoopCarriesItsTailOverTheSeam) {
  // A tone held right up to the loop point: its release wraps onto the start, so the last sample
  // flows into the first instead of dropping to silence.
  ClipRef clip = synth("length 0.5\nloop\nsine\n pitch 100\n duration 0.5\n envelope 0.02 0 1 0.02\n");
  ASSERT_EQ(clip->samples().size(), size_t(AudioClip::kSampleRate / 2));
  float step = std::fabs(clip->samples().front() - clip->samples().back());
  float maxStep = 2 * 3.1416f * 100 / AudioClip::kSampleRate;  // the steepest step of the sine itself
  EXPECT_LE(step, maxStep * 1.01f);
  EXPECT_GT(peakOf(clip->samples(), 0, 200), 0.5f);  // the wrapped tail fills the attack
}

TEST(Synthesizer, NoiseRepeatsExactlyFromRunToRun) {
  const char* text = "noise\n duration 0.05\n lowpass 3000\n";
  // The text is rendered twice, so the noise must start from the same state on both runs.
  EXPECT_EQ(synth(text)->samples(), synth(text)->samples());
}

}  // namespace
