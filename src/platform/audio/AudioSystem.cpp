/*
 * Keeps one voice per started source: AudioSource::play() adds it through track(), then advance()
 * refreshes it through follow(), drops it once ended and publishes the remaining cues.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace pf {

AudioSystem::AudioSystem(bool openDevice) {
  if (openDevice) device_ = AudioDevice::open();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::track(AudioSource& source) {
  if (device_ && source.clip()) source.clip()->samples();  // synthesised here, not on the device's thread
  Ref<AudioSource> ref(&source);
  // A replayed source keeps its voice; the new play serial in its cue restarts the sound.
  if (std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == ref; }))
    voices_.push_back({ref, {}, 0});
}

bool AudioSystem::follow(Voice& voice, double now) {
  // With the source gone the last cue stands; if that happens before the first advance(), endsAt
  // is still 0 and the voice is dropped.
  if (!voice.source) return !voice.cue.loop && now < voice.endsAt;
  const AudioSource& s = *voice.source;
  if (!s.isPlaying()) return false;
  // A 3 s clip at 1 s with pitch 2 gets endsAt = now + 1.
  voice.cue = {(uint64_t(s.handleIndex()) << 32) | s.handleGeneration(), s.playSerial(), s.clip(), s.time(),
               s.pitch(), s.volume(), s.loop()};
  // A held pitch (0) never ends: such a sound does not outlive its object.
  voice.endsAt = s.pitch() > 0 ? now + (s.clip()->length() - s.time()) / s.pitch() : now;
  return true;
}

void AudioSystem::advance(float, float) {
  Engine* engine = Engine::currentPtr();
  const double now = engine ? engine->realTime() : 0.0;
  // follow() also refreshes the voices it keeps, so the cues are copied only afterwards.
  std::erase_if(voices_, [&](Voice& v) { return !follow(v, now); });
  cues_.clear();
  for (const Voice& v : voices_) cues_.push_back(v.cue);
  if (device_) device_->publish(cues_, master_);
}

}  // namespace pf
