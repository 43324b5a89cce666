/*
 * Passes sound from the game to SDL's audio callback. Each publish swaps in a complete, immutable
 * mix; the callback takes a reference to the latest one, matches it against the voices it already
 * plays and mixes the next block. Positions live on the callback's side, so sound runs on smoothly
 * between publishes.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace pf {

std::unique_ptr<AudioDevice> AudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no sound device: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = device.get();
  // No allowed changes: SDL converts to whatever the hardware wants, so the mixer works at one rate.
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device->id_ == 0) {
    Log::info(std::string("no sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; the callback starts running from here, so the fields it uses must be
  // ready by now.
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);  // waits for a running callback
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::publish(std::vector<VoiceCue> cues, float master) {
  // Built before locking, so the callback waits for no more than a pointer swap.
  auto mix = std::make_shared<const Mix>(Mix{std::move(cues), master});
  std::lock_guard lock(mutex_);
  latest_ = std::move(mix);
}

void AudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  static_cast<AudioDevice*>(self)->fill({reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float)});
}

void AudioDevice::fill(std::span<float> out) {
  std::shared_ptr<const Mix> mix;
  {
    std::lock_guard lock(mutex_);
    mix = latest_;
  }
  // An unchanged mix skips the matching, and the voices run on from where the last block left
  // them.
  if (mix != current_ && mix) follow(*mix);
  // Must come after follow(): the old cue pointers point into the previous mix, which this
  // assignment may free.
  current_ = std::move(mix);
  mixVoices(out, voices_, current_ ? current_->master : 0.0f);
}

// Carries over the position of every voice whose source still plays the same start; starts new ones.
void AudioDevice::follow(const Mix& mix) {
  std::vector<MixVoice> voices;
  std::vector<const VoiceCue*> cues;
  voices.reserve(mix.cues.size());
  cues.reserve(mix.cues.size());
  for (const VoiceCue& cue : mix.cues) {
    MixVoice v{cue.clip, cue.startSeconds * AudioClip::kSampleRate, cue.pitch, cue.volume, cue.loop};
    // Source and serial must both match. A replay or seek raises the serial, so the voice keeps
    // its cue's start instead: 0.5 s becomes sample 22050.
    for (size_t i = 0; i < voices_.size(); ++i)
      if (voiceCues_[i]->source == cue.source && voiceCues_[i]->serial == cue.serial) v.position = voices_[i].position;
    voices.push_back(std::move(v));
    cues.push_back(&cue);
  }
  voices_ = std::move(voices);
  voiceCues_ = std::move(cues);
}

}  // namespace pf
