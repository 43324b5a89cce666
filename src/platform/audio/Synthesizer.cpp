/*
 * Renders a SoundRecipe into float samples. synthesizeSamples makes a silent buffer, and
 * renderLayer adds each layer to it through a Canvas, with one sound() call per repeat or sounding
 * note. fitVolume runs last, because the peak is known only once the layers are summed. synthesize
 * puts the work off by giving the clip a function that owns the recipe, along with a frame count
 * from the same sampleCount that sizes the buffer.
 */
#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pf {
namespace {

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530717958647692f;

// Adds samples into a clip; in a loop, what falls past the end lands at the start.
struct Canvas {
  std::vector<float>& samples;
  bool wrap;
  void add(size_t i, float v) {
    if (i < samples.size())
      samples[i] += v;
    else if (wrap)
      samples[i % samples.size()] += v;
  }
};

struct NoiseSource {
  // Must not start at zero, since xorshift would then stay at zero.
  uint32_t state;
  float next() {  // xorshift32, in [-1, 1]
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

// Expects phase in [0, 1), one whole cycle; noise ignores it.
float oscillator(Wave wave, float phase, NoiseSource& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Noise: return noise.next();
  }
  return 0;
}

// The share of the remaining gap to the input that the filter closes per sample.
float onePoleCoefficient(float cutoff) { return 1.0f - std::exp(-kTwoPi * cutoff / kRate); }

// Pitch, vibrato and cutoff change slowly: they are worked out once per block of samples.
constexpr size_t kControlBlock = 32;

// One sounding of a layer: `hold` seconds at `pitch`, then its release, from sample `first`.
void sound(Canvas& out, const SoundLayer& layer, size_t first, float hold, Glide pitch, NoiseSource& noise) {
  const size_t count = size_t((hold + layer.envelope.release) * kRate);
  float phase = 0, step = 0, lowCoefficient = 0, low1 = 0, low2 = 0, highLow = 0;
  const float highCoefficient = layer.highpass ? onePoleCoefficient(*layer.highpass) : 0;
  for (size_t k = 0; k < count; ++k) {
    float t = float(k) / kRate;
    if (k % kControlBlock == 0) {
      // Passes 1 during the release, where Glide::at clamps it; a zero hold goes straight to the
      // end value.
      float progress = hold > 0 ? t / hold : 1;
      float f = pitch.at(progress);
      // A depth of 12 semitones doubles the frequency at the sine's crest and halves it at its
      // trough.
      if (layer.vibratoDepth > 0) f *= std::exp2(layer.vibratoDepth / 12 * std::sin(kTwoPi * layer.vibratoRate * t));
      step = f / kRate;
      if (layer.lowpass) lowCoefficient = onePoleCoefficient(layer.lowpass->at(progress));
    }
    float x = oscillator(layer.wave, phase, noise);
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
    if (layer.lowpass) {  // two one-pole stages: steep enough to take the edge off noise
      low1 += lowCoefficient * (x - low1);
      low2 += lowCoefficient * (low1 - low2);
      x = low2;
    }
    if (layer.highpass) {
      // The high-pass is the input minus its own low-passed copy.
      highLow += highCoefficient * (x - highLow);
      x -= highLow;
    }
    out.add(first + k, x * layer.envelope.level(t, hold) * layer.gain);
  }
}

void renderLayer(Canvas& out, const SoundLayer& layer, uint32_t seed) {
  // Shared by the layer's repeats, so successive noise bursts differ.
  NoiseSource noise{seed};
  for (int r = 0; r < layer.repeats; ++r) {
    float t = layer.start + float(r) * layer.repeatInterval;
    if (layer.notes.empty()) {
      // The fallback pitch serves noise layers, which have none and ignore the phase.
      sound(out, layer, size_t(t * kRate), layer.duration, layer.pitch.value_or(Glide{1, 1}), noise);
      continue;
    }
    for (const Note& note : layer.notes) {
      float hold = note.beats * 60 / layer.tempo;
      if (note.frequency) sound(out, layer, size_t(t * kRate), hold, {*note.frequency, *note.frequency}, noise);
      // Rests move the time on too, though they make no sound.
      t += hold;
    }
  }
}

// A summed peak of 2 at volume 0.8 would reach 1.6, so the gain becomes 0.8 / 1.6 = 0.5 and the
// peak lands on 1.
void fitVolume(std::vector<float>& samples, float volume) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s * volume));
  float gain = peak > 1 ? volume / peak : volume;
  for (float& s : samples) s = std::clamp(s * gain, -1.0f, 1.0f);
}

}  // namespace

size_t sampleCount(const SoundRecipe& recipe) { return size_t(std::lround(recipe.clipLength() * kRate)); }

std::vector<float> synthesizeSamples(const SoundRecipe& recipe) {
  std::vector<float> samples(sampleCount(recipe), 0.0f);
  // A looping Canvas takes indexes modulo the size, which must not be zero.
  if (samples.empty()) return samples;
  Canvas canvas{samples, recipe.loop};
  for (size_t i = 0; i < recipe.layers.size(); ++i) renderLayer(canvas, recipe.layers[i], 0x9E3779B9u + uint32_t(i) * 7919u);
  fitVolume(samples, recipe.volume);
  return samples;
}

ClipRef synthesize(SoundRecipe recipe, std::string name) {
  // Counted before the recipe is moved into the lambda.
  size_t frames = sampleCount(recipe);
  return std::make_shared<const AudioClip>(std::move(name), frames,
                                           [recipe = std::move(recipe)] { return synthesizeSamples(recipe); });
}

}  // namespace pf
