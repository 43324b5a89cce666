/*
 * Mixes voices by adding each one into a cleared buffer, then applying the master volume.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

void addVoice(std::span<float> out, MixVoice& v) {
  const std::vector<float>& s = v.clip->samples();
  const double n = double(s.size());
  if (n == 0 || v.pitch <= 0 || v.volume <= 0) return;
  for (float& o : out) {
    if (v.position >= n) {
      if (!v.loop) return;
      // Keeps the fraction, so loops stay in time: 10.5 in a 10-sample clip becomes 0.5.
      v.position = std::fmod(v.position, n);
    }
    size_t i = size_t(v.position);
    float frac = float(v.position - double(i));
    // The last sample blends into the first when looping, otherwise into silence.
    float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
    o += (s[i] + (next - s[i]) * frac) * v.volume;
    v.position += v.pitch;
  }
}

}  // namespace

void mixVoices(std::span<float> out, std::span<MixVoice> voices, float master) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (MixVoice& v : voices)
    if (!v.finished()) addVoice(out, v);
  // Clamped after summing, so loud voices can still cancel out.
  for (float& o : out) o = std::clamp(o * master, -1.0f, 1.0f);
}

}  // namespace pf
