/*
 * Steps one clip at a time and poses the object through AnimationClip::sample. playing_ is an
 * index into clips, or -1 when idle, and time_ counts the seconds since play(). Losing live status
 * only takes the component off the RenderSystem, so a clip cut short that way goes on from the
 * same time later.
 */
#include "platform/render/Animation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace pf {

bool Animation::play() {
  if (clips.empty()) return false;
  return play(clips.front().name);
}

bool Animation::play(std::string_view clipName) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != clipName) continue;
    playing_ = int(i);
    time_ = 0;
    // Shows the first pose now rather than at the next advance.
    clips[i].sample(gameObject(), 0);
    return true;
  }
  // An unknown name leaves the current clip playing.
  return false;
}

void Animation::stop() { playing_ = -1; }

bool Animation::isPlaying(std::string_view clipName) const {
  // `clips` is open to scripts: the playing one may be gone.
  return playing_ >= 0 && size_t(playing_) < clips.size() && clips[size_t(playing_)].name == clipName;
}

void Animation::advance(float dt) {
  if (playing_ < 0 || size_t(playing_) >= clips.size()) {
    playing_ = -1;
    return;
  }
  const AnimationClip& clip = clips[size_t(playing_)];
  time_ += dt;
  float len = clip.length();
  if (clip.loop) {
    // Length 2 and time 5 give 1. The test is needed because fmod by 0 gives NaN.
    clip.sample(gameObject(), len > 0 ? std::fmod(time_, len) : 0);
  } else if (time_ >= len) {
    playing_ = -1;  // before sampling: the last frame may deactivate this object
    // Samples at len, not time_, so a long step still ends on the last keys: 0.9 + 0.3 in a clip
    // of length 1 samples at 1.
    clip.sample(gameObject(), len);
  } else {
    clip.sample(gameObject(), time_);
  }
}

void Animation::becameLive() {
  if (RenderSystem* rs = RenderSystem::current()) rs->add(*this);
  if (playAutomatically && !isPlaying()) play();
}

void Animation::stoppedBeingLive() {
  if (RenderSystem* rs = RenderSystem::current()) rs->remove(*this);
}

}  // namespace pf
