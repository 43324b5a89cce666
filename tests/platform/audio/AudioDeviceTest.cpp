/*
 * Exercises the parts of audio that touch SDL: an opened output device, the headless world that
 * opens none, and gamepad vibration. The device test changes sources on the game thread while SDL
 * pulls mixes on its own, so much of its worth lies in running it under a sanitizer. Tests that
 * depend on the machine's hardware skip themselves when it does not fit.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Handheld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace pf;

namespace {

// The real device path under SDL's dummy driver: its thread pulls mixes while the game starts,
// retunes, stops and destroys sources (the sanitizer builds watch for races and stale clips).
TEST(AudioDevice, MixesWhileSourcesComeAndGo) {
  // Built by hand because TestWorld is headless and opens no device.
  Engine engine;
  engine.renderEnabled = false;
  auto& audio = engine.addSystem<AudioSystem>(/*openDevice=*/true);
  if (!audio.hasDevice()) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
  audio.setMasterVolume(0.8f);

  auto beep = std::make_shared<const AudioClip>("beep", std::vector<float>(4410, 0.3f));
  std::vector<Ref<AudioSource>> sources;
  engine.build([&] {
    for (int i = 0; i < 8; ++i) {
      auto s = GameObject::create("S" + std::to_string(i))->addComponent<AudioSource>();
      s->playOnAwake = false;
      s->setClip(beep);
      // Even sources loop and odd ones play once, so the mixer meets both endless sources and ones
      // that run out.
      s->setLoop(i % 2 == 0);
      sources.push_back(s);
    }
  });
  for (int frame = 0; frame < 40; ++frame) {
    Ref<AudioSource> s = sources[frame % sources.size()];
    // Source 0 is destroyed in frame 20, and the round-robin returns to it in frames 24 and 32.
    // The reference then tests false and the turn is skipped.
    if (s) {
      s->play();
      s->setPitch(0.5f + 0.1f * float(frame % 10));
    }
    if (frame == 20) destroy(sources[0]->gameObjectRef());
    // Frame 25 is source 1's turn (25 % 8 = 1), so its clip is replaced just after play was called
    // on it, while the device may be mixing it.
    if (frame == 25) sources[1]->setClip(std::make_shared<const AudioClip>("other", std::vector<float>(100, 0.1f)));
    engine.frame(1.0 / 60);
    // Gives the device thread real time to run between frames; without it the 40 frames could be
    // over before many mixes were pulled.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  EXPECT_FALSE(sources[0]);
  // Source 2 loops, and was neither stopped nor destroyed, so it must still be playing after its
  // last start in frame 34.
  EXPECT_TRUE(sources[2]->isPlaying());
}

TEST(AudioDevice, HeadlessRunsOpenNoDevice) {
  TestWorld world;
  AudioSystem* audio = world.engine().system<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->hasDevice());
}

TEST(Handheld, VibratingWithoutAGamepadDoesNothing) {
  Handheld::vibrate();  // opens the controller subsystem on first use
  // The joystick count means something only once the subsystem is open, hence the call before it.
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a gamepad is connected";
  Handheld::vibrate();
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
}

}  // namespace
