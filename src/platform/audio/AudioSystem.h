#pragma once
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace pf {

class AudioDevice;
class AudioSource;

// Hands what is playing to the sound device each frame, with the master volume. Without a device
// (headless runs, no sound hardware) it does nothing: the sources keep their own play state.
class AudioSystem : public System {
 public:
  explicit AudioSystem(bool openDevice);
  ~AudioSystem() override;

  void advance(float dt, float unscaledDt) override;
  // A source that started playing.
  void track(AudioSource& source);

  float masterVolume() const { return master_; }
  void setMasterVolume(float v);  // clamped to [0, 1]
  bool hasDevice() const { return bool(device_); }

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> playing_;
  float master_ = 1;
};

}  // namespace pf
