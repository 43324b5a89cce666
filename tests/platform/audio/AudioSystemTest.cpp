#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using namespace pf;

namespace {

ClipRef clipOfSeconds(double seconds) {
  return std::make_shared<const AudioClip>("test", std::vector<float>(size_t(std::lround(seconds * AudioClip::kSampleRate)), 0.25f));
}

// What happens to a half-played 0.5 s sound when its object goes, and what the device is handed
// then: a one-shot plays out on the device for its last quarter second, unchanged; the rest end.
struct EndCase {
  const char* name;
  bool loop;
  bool destroyObject;  // false: the object is deactivated
  bool playsOut;
};
const EndCase kEndCases[] = {
    {"one-shot, object destroyed", false, true, true},
    {"loop, object destroyed", true, true, false},
    {"one-shot, object deactivated", false, false, false},
};

TEST(AudioSystem, AOneShotOutlivesItsDestroyedObjectToItsEndAndNothingElseDoes) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    AudioSystem* audio = world.engine().system<AudioSystem>();
    ASSERT_TRUE(audio);
    Ref<AudioSource> source;
    world.build([&] {
      source = GameObject::create("Speaker")->addComponent<AudioSource>();
      source->playOnAwake = false;
      source->setClip(clipOfSeconds(0.5));
      source->setLoop(c.loop);
    });
    source->play();
    world.seconds(0.25);
    ASSERT_EQ(audio->cues().size(), 1u);
    const VoiceCue before = audio->cues().front();
    if (c.destroyObject)
      destroy(source->gameObjectRef());
    else
      source->gameObject().setActive(false);
    world.frames(2);  // a destroyed object goes at the end of its frame
    ASSERT_EQ(audio->cues().size(), c.playsOut ? 1u : 0u);
    if (!c.playsOut) continue;
    EXPECT_EQ(audio->cues().front().source, before.source) << "the device goes on with the same voice";
    EXPECT_EQ(audio->cues().front().serial, before.serial);
    world.seconds(0.2);
    EXPECT_EQ(audio->cues().size(), 1u) << "still within the clip";
    world.seconds(0.1);
    EXPECT_TRUE(audio->cues().empty()) << "ended with its clip";
  }
}

}  // namespace
