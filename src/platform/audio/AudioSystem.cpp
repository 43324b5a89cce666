/*
 * Keeps the list of sources that have started and turns it into one set of cues per frame for the
 * device. Sources enter through track() and drop out in advance() once they end, stop or are
 * destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace pf {

AudioSystem::AudioSystem(bool openDevice) {
  if (openDevice) device_ = AudioDevice::open();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::track(AudioSource& source) {
  if (!device_) return;
  if (source.clip()) source.clip()->samples();  // synthesised here, not on the device's thread
  Ref<AudioSource> ref(&source);
  // A source restarted while still listed must not sound twice; its new serial restarts the voice.
  if (std::find(playing_.begin(), playing_.end(), ref) == playing_.end()) playing_.push_back(ref);
}

void AudioSystem::advance(float, float) {
  if (!device_) return;
  std::erase_if(playing_, [](const Ref<AudioSource>& s) { return !s || !s->isPlaying(); });
  std::vector<VoiceCue> cues;
  cues.reserve(playing_.size());
  // The key holds the index in the high half: index 2, generation 5 gives 0x200000005.
  for (const Ref<AudioSource>& s : playing_)
    cues.push_back({(uint64_t(s->handleIndex()) << 32) | s->handleGeneration(), s->playSerial(), s->clip(),
                    s->time(), s->pitch(), s->volume(), s->loop()});
  device_->publish(std::move(cues), master_);
}

}  // namespace pf
