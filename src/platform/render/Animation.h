#pragma once
// Plays named clips on its object, one at a time, on game time. A clip that does not loop stops on
// its last frame and is no longer playing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimationClip.h"

namespace pf {

class Animation : public Behaviour {
 public:
  std::vector<AnimationClip> clips;
  bool playAutomatically = true;  // play the first clip whenever the component becomes live

  // Starts the first clip, or the named one, from its start; false when there is no such clip.
  bool play();
  bool play(std::string_view clipName);
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view clipName) const;
  // Moves the playing clip on by `dt` seconds.
  void advance(float dt);

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  int playing_ = -1;
  float time_ = 0;
};

}  // namespace pf
