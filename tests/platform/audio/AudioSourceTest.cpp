/*
 * Checks the playback clock and settings of an audio source without a sound device. makeSource
 * puts a source with a clip of known length into the world, and the tests then advance frames and
 * compare its time and playing state with values worked out by hand. The clock moves by real frame
 * time multiplied by pitch, at 60 frames a second. Playing, stopping, seeking, looping and changes
 * to the object's state all act on that one clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace pf;

namespace {

ClipRef clipOfSeconds(double seconds) {
  // Rounds to the nearest sample, since a product such as 0.3 times the rate can fall just below a
  // whole number and would lose a sample if truncated.
  return std::make_shared<const AudioClip>("test", std::vector<float>(size_t(std::lround(seconds * AudioClip::kSampleRate)), 0.25f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::clear(); }

  Ref<AudioSource> makeSource(double clipSeconds, bool playOnAwake = false) {
    Ref<AudioSource> source;
    // The settings are made inside the build callback because a source with playOnAwake is
    // expected to be playing by the time this returns.
    world.build([&] {
      source = GameObject::create("Speaker")->addComponent<AudioSource>();
      source->playOnAwake = playOnAwake;
      source->setClip(clipOfSeconds(clipSeconds));
    });
    return source;
  }
  // Adding 0.5 rounds to the nearest frame, so a product slightly under a whole number does not
  // come out one frame short.
  static int framesFor(double seconds) { return int(seconds * 60 + 0.5); }

  TestWorld world;  // headless: no sound device
};

struct LengthCase {
  double clipSeconds;
  float pitch;
  double playsForSeconds;
};

// Checks the frame before the end and the end itself. A 0.3 s clip at pitch 3 lasts 6 frames:
// after 5 its time is 0.3 - 3/60 = 0.25, and the sixth finishes it and sets the time back to 0.
TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByThePitch) {
  const LengthCase cases[] = {{1.0, 1.0f, 1.0}, {1.0, 2.0f, 0.5}, {0.5, 0.5f, 1.0}, {0.3, 3.0f, 0.1}};
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clipSeconds << " s at pitch " << c.pitch);
    Ref<AudioSource> source = makeSource(c.clipSeconds);
    source->setPitch(c.pitch);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    world.frames(framesFor(c.playsForSeconds) - 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), c.clipSeconds - c.pitch / 60.0, 1e-6);
    world.frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
  }
}

TEST_F(AudioSourceTest, FollowsPitchChangesWhilePlaying) {
  Ref<AudioSource> source = makeSource(1.0);
  source->play();
  world.seconds(0.5);
  source->setPitch(0.5f);  // the remaining half second of clip now takes a second
  world.seconds(0.9);
  EXPECT_TRUE(source->isPlaying());
  // Half a second at pitch 1 plus 0.9 s at pitch 0.5 gives 0.5 + 0.45 = 0.95. The next 0.2 s add
  // 0.1 and pass the end at 1.0.
  EXPECT_NEAR(source->time(), 0.95, 1e-6);
  world.seconds(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, RealTimeDrivesItWhileTheGameIsPaused) {
  Ref<AudioSource> source = makeSource(0.5);
  world.engine().timeScale = 0;
  source->play();
  // A time scale of 0 stops game time only, so the 0.5 s clip is over after 0.6 s.
  world.seconds(0.6);
  EXPECT_FALSE(source->isPlaying());
}

// After 2.25 s a 0.5 s loop has gone round four times and stands at 0.25. With looping off, 0.2 s
// more reaches 0.45, still inside the round, and another 0.1 s passes its end.
TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndWrapsItsTime) {
  Ref<AudioSource> source = makeSource(0.5);
  source->setLoop(true);
  source->play();
  world.seconds(2.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
  source->setLoop(false);  // the current round still finishes
  world.seconds(0.2);
  EXPECT_TRUE(source->isPlaying());
  world.seconds(0.1);
  EXPECT_FALSE(source->isPlaying());

  source->setLoop(true);
  source->play();
  world.seconds(1);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndSetTimeSeeks) {
  Ref<AudioSource> source = makeSource(1.0);
  source->play();
  world.seconds(0.8);
  uint32_t serial = source->playSerial();
  source->play();
  EXPECT_EQ(source->time(), 0);
  // The serial rises even though the source was already playing, so a restart can be told apart
  // from playback that simply went on.
  EXPECT_GT(source->playSerial(), serial);
  source->setTime(0.9);
  world.seconds(0.05);
  EXPECT_NEAR(source->time(), 0.95, 1e-6);
  world.seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

// Stopping is not a pause: once the object is active again the source stays stopped until play is
// called, because playOnAwake is off here.
TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsIt) {
  Ref<AudioSource> source = makeSource(5.0);
  source->play();
  world.frames(2);
  source->gameObject().setActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->play();  // an inactive source refuses to play
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Log::contains("cannot play audio source \"Speaker\""));

  source->gameObject().setActive(true);
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

// Coming back to life starts the clip from the beginning, not from where deactivation cut it off.
TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceComesAliveAgain) {
  Ref<AudioSource> source = makeSource(1.0, /*playOnAwake=*/true);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().setActive(false);
  world.frames(1);
  source->gameObject().setActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

// The new clip does not take over the playback of the old one; it needs a play of its own. Without
// a clip, play has no effect.
TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipNeverPlays) {
  Ref<AudioSource> source = makeSource(1.0);
  source->play();
  source->setClip(clipOfSeconds(2.0));
  EXPECT_FALSE(source->isPlaying());
  source->setClip(nullptr);
  source->play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayState) {
  Ref<AudioSource> source = makeSource(1.0);
  source->setVolume(0.4f);
  source->setPitch(1.5f);
  source->setLoop(true);
  source->play();
  Ref<AudioSource> copy = instantiate(source->gameObjectRef(), {}, {})->getComponent<AudioSource>();
  ASSERT_TRUE(copy);
  // Compares references: the copy shares the clip's samples and does not duplicate them.
  EXPECT_EQ(copy->clip(), source->clip());
  EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
  EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
  EXPECT_TRUE(copy->loop());
  EXPECT_FALSE(copy->isPlaying());  // playOnAwake is off, so it waits to be played
}

// Volume is limited to 0 to 1 at the top end, and pitch to 0 to 3. At pitch 0 the clock stands
// still, so a 1 s clip is still playing after 3 s.
TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
  Ref<AudioSource> source = makeSource(1.0);
  source->setVolume(1.5f);
  source->setPitch(-1);
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(source->pitch(), 0.0f);
  source->play();
  world.seconds(3);
  EXPECT_TRUE(source->isPlaying());  // pitch 0 holds it where it is
  source->setPitch(9);
  EXPECT_EQ(source->pitch(), 3.0f);

  source->setPitch(1);
  source->setTime(0.5);
  // Every comparison with NaN is false, so a plain range check can let it through. The setters
  // must ignore it and keep the previous volume 1, pitch 1 and time 0.5, or the clock would become
  // NaN and never reach the clip's end.
  source->setVolume(NAN);
  source->setPitch(NAN);
  source->setTime(NAN);
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(source->pitch(), 1.0f);
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
}

}  // namespace
