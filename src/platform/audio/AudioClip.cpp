#include "platform/audio/AudioClip.h"

namespace pf {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name(std::move(name)), frames_(samples.size()), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, size_t frames, Render render)
    : name(std::move(name)), frames_(frames), render_(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(rendered_, [this] {
    if (render_) samples_ = render_();
    samples_.resize(frames_);  // the length the play state has counted on all along
    render_ = nullptr;
  });
  return samples_;
}

}  // namespace pf
