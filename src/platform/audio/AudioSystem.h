#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace pf {

class AudioSource;

// Hands what is playing to the sound device each frame, with the master volume. Without a device
// (headless runs, no sound hardware) nothing is heard: the sources keep their own play state.
// A one-shot sound whose object is destroyed while it plays (a button that leaves its scene) plays
// on to its end; a looping one, or one stopped or deactivated, ends at once.
class AudioSystem : public System {
 public:
  explicit AudioSystem(bool openDevice);
  ~AudioSystem() override;

  void advance(float dt, float unscaledDt) override;
  // A source that started playing.
  void track(AudioSource& source);
  // What the device is handed this frame.
  const std::vector<VoiceCue>& cues() const { return cues_; }

  float masterVolume() const { return master_; }
  void setMasterVolume(float v);  // clamped to [0, 1]
  bool hasDevice() const { return bool(device_); }

 private:
  struct Voice {
    Ref<AudioSource> source;
    VoiceCue cue;        // as of the last frame its source was alive
    double endsAt = 0;   // real time at which a one-shot cue has played its length
  };
  bool follow(Voice& voice, double now);  // false: the voice has ended

  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  std::vector<VoiceCue> cues_;
  float master_ = 1;
};

}  // namespace pf
