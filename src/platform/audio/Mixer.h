#pragma once
#include <span>

#include "platform/audio/AudioClip.h"

namespace pf {

// One sounding clip as the mixer plays it.
struct MixVoice {
  ClipRef clip;
  double position = 0;  // in clip samples; fractional between samples
  float pitch = 1;      // clip samples advanced per output sample
  float volume = 1;
  bool loop = false;

  bool finished() const { return !clip || (!loop && position >= double(clip->frames())); }
};

// Writes into `out` the sum of the voices, each resampled by its pitch (linear interpolation) and
// scaled by its volume, then by `master`, clamped to [-1, 1]. Advances every voice's position.
void mixVoices(std::span<float> out, std::span<MixVoice> voices, float master);

}  // namespace pf
