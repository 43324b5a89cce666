#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pf {
namespace {

// Sums of 1/60 s frames land a hair short of round lengths; this keeps "played its length" exact.
constexpr double kEndTolerance = 1e-9;

double realNow() {
  Engine* e = Engine::currentPtr();
  return e ? e->realTime() : 0.0;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), playOnAwake(o.playOnAwake), clip_(o.clip_), volume_(o.volume_), pitch_(o.pitch_), loop_(o.loop_) {}

void AudioSource::setClip(ClipRef clip) {
  stop();
  clip_ = std::move(clip);
}

// A value that is not a number is ignored: it would reach the mixer as a sample position it cannot
// index, on the device's thread where nothing catches it.
void AudioSource::setVolume(float v) {
  if (!std::isnan(v)) volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::setPitch(float p) {
  if (std::isnan(p)) return;
  rebase();
  pitch_ = std::clamp(p, 0.0f, 3.0f);
}

void AudioSource::setLoop(bool on) {
  rebase();
  loop_ = on;
}

void AudioSource::play() {
  if (!clip_) return;
  if (!isLive()) {
    Log::warning("cannot play audio source \"" + name() + "\": it is disabled or its object is inactive");
    return;
  }
  restartAt(0);
  if (Engine* e = Engine::currentPtr())
    if (auto* audio = e->system<AudioSystem>()) audio->track(*this);
}

void AudioSource::stop() {
  playing_ = false;
  startPosition_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  return loop_ || elapsedClipTime() < clip_->length() - kEndTolerance;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0;
  double t = elapsedClipTime();
  double len = clip_->length();
  return loop_ && len > 0 ? std::fmod(t, len) : t;
}

void AudioSource::setTime(double seconds) {
  if (!isPlaying() || std::isnan(seconds)) return;
  restartAt(std::clamp(seconds, 0.0, clip_->length()));
}

void AudioSource::becameLive() {
  if (playOnAwake) play();
}

void AudioSource::stoppedBeingLive() { stop(); }

double AudioSource::elapsedClipTime() const { return startPosition_ + (realNow() - anchorRealTime_) * pitch_; }

void AudioSource::rebase() {
  if (!isPlaying()) {
    stop();
    return;
  }
  startPosition_ = time();
  anchorRealTime_ = realNow();
}

void AudioSource::restartAt(double seconds) {
  playing_ = true;
  startPosition_ = seconds;
  anchorRealTime_ = realNow();
  ++serial_;
}

}  // namespace pf
