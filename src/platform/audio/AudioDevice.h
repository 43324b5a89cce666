#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/Mixer.h"

namespace pf {

// What the game wants to hear: a playing source, identified across frames by its key.
struct VoiceCue {
  uint64_t source = 0;  // the source's handle
  uint32_t serial = 0;  // its play serial: a new one restarts the voice at `startSeconds`
  ClipRef clip;
  double startSeconds = 0;
  float pitch = 1, volume = 1;
  bool loop = false;
};

// The SDL sound device. The main thread publishes the cues of each frame; the device's own thread
// reads the latest set under a short lock and keeps the play positions itself.
class AudioDevice {
 public:
  // Null (and one log line) when no device opens.
  static std::unique_ptr<AudioDevice> open();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void publish(std::vector<VoiceCue> cues, float master);

 private:
  struct Mix {
    std::vector<VoiceCue> cues;
    float master = 1;
  };
  AudioDevice() = default;
  static void callback(void* self, uint8_t* stream, int bytes);
  void fill(std::span<float> out);
  void follow(const Mix& mix);

  uint32_t id_ = 0;
  std::mutex mutex_;
  std::shared_ptr<const Mix> latest_;  // guarded by mutex_
  // Device thread only:
  std::shared_ptr<const Mix> current_;
  std::vector<MixVoice> voices_;
  std::vector<const VoiceCue*> voiceCues_;  // the cue each voice plays, in current_
};

}  // namespace pf
