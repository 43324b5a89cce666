#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace pf {

// Plays a clip. The play state is kept from the clip length, the pitch and the engine's real time, so
// isPlaying() answers the same whether or not a sound device is open: a clip plays for its length
// divided by its pitch; a looping one until stopped. Deactivating or destroying the object stops it.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // A copy takes the settings, not the play state.
  AudioSource(const AudioSource& o);

  const ClipRef& clip() const { return clip_; }
  // Changing the clip stops the source.
  void setClip(ClipRef clip);
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to [0, 1]; not a number is ignored, here and below
  float pitch() const { return pitch_; }
  void setPitch(float p);  // clamped to [0, 3]; 0 holds the sound where it is
  bool loop() const { return loop_; }
  void setLoop(bool on);
  bool playOnAwake = true;

  // Starts the clip from its beginning (again, when it is playing). A source that is disabled or
  // whose object is inactive does not play.
  void play();
  void stop();
  bool isPlaying() const;
  // Position in the clip in seconds; 0 when not playing.
  double time() const;
  void setTime(double seconds);

  // Grows with every start and seek, so the mixer can tell a restarted sound from a continuing one.
  uint32_t playSerial() const { return serial_; }

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  double elapsedClipTime() const;  // unwrapped clip seconds since the play started
  void rebase();                   // folds the time played so far into the start position
  void restartAt(double seconds);

  ClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  double startPosition_ = 0;  // clip seconds at anchorRealTime_
  double anchorRealTime_ = 0;
  uint32_t serial_ = 0;
};

}  // namespace pf
