#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pf {

// A sound: mono float samples at the mixer's rate, so playing it needs no conversion. Its length is
// known from the start; the samples of a clip made from a recipe are rendered the first time they
// are asked for (runs without a sound device never need them).
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  using Render = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples);
  // `frames` samples long; `render` makes them, once.
  AudioClip(std::string name, size_t frames, Render render);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;

  // Renders them on first use; safe to call from any thread.
  const std::vector<float>& samples() const;
  size_t frames() const { return frames_; }
  double length() const { return double(frames_) / kSampleRate; }

 private:
  size_t frames_;
  mutable Render render_;
  mutable std::once_flag rendered_;
  mutable std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace pf
