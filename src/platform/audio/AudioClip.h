#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pf {

// A sound: mono float samples at the mixer's rate, so playing it needs no conversion.
struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  std::vector<float> samples;

  double length() const { return double(samples.size()) / kSampleRate; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace pf
