// The sounds of a scene as a child hears them with the settings a first run writes: the looping
// beds (music, engine hum) and any one effect on top stay within full scale, so the mix never
// clips; and the music sits under the effects. What a parent sets for the sound in the title
// page's menu holds in every scene after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/kit/FirstRun.h"
#include "platform/kit/SettingsMenu.h"
#include "platform/render/Assets.h"
#include "driving/CarController.h"
#include "scenes/Scenes.h"
#include "shell/SoundManager.h"

namespace {

using namespace pf;

constexpr size_t kRate = AudioClip::kSampleRate;

struct Sound {
  std::string name;
  ClipRef clip;
  float volume;
};

// The sources the scene can sound, split into looping beds and one-shot effects.
struct SceneSounds {
  std::vector<Sound> beds, effects;
};

SceneSounds soundsOfScene() {
  SceneSounds out;
  GameObject::forEachRoot([&](const GameObject& root) {
    for (const Ref<AudioSource>& s : root.getComponentsInChildren<AudioSource>()) {
      if (!s->enabled() || !s->clip() || s->volume() <= 0) continue;
      (s->loop() ? out.beds : out.effects).push_back({s->gameObject().name, s->clip(), s->volume()});
    }
  });
  return out;
}

// Loudness over the loudest 50 ms of a clip, at `volume`.
float loudness(const Sound& s) {
  const std::vector<float>& x = s.clip->samples();
  size_t window = kRate / 20;
  double best = 0;
  for (size_t i = 0; i + window <= x.size(); i += window / 4) {
    double sum = 0;
    for (size_t k = i; k < i + window; ++k) sum += double(x[k]) * x[k];
    best = std::max(best, sum / double(window));
  }
  return float(std::sqrt(best)) * s.volume;
}

std::string names(const std::vector<Sound>& sounds) {
  std::string out;
  for (const Sound& s : sounds) out += (out.empty() ? "" : " + ") + s.name + " at " + std::to_string(s.volume);
  return out.empty() ? "silence" : out;
}

float rms(const Sound& s) {
  double sum = 0;
  for (float v : s.clip->samples()) sum += double(v) * v;
  return float(std::sqrt(sum / double(s.clip->samples().size()))) * s.volume;
}

class SoundBalanceTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Assets::setRoot(TW_ASSET_DIR);
    Log::setEcho(false);
    registerGameScenes();
    KitSettings::writeDefaults();
    world_.loadScene(GetParam());
    world_.frames(3);  // the settings loader loads its scene once more, then sets the volumes
  }

  TestWorld world_;
};

TEST_P(SoundBalanceTest, BedsAndAnyOneEffectTogetherNeverClip) {
  SceneSounds sounds = soundsOfScene();
  ASSERT_FALSE(sounds.effects.empty());
  // The beds summed over the longest one's period; the others wrap within it.
  size_t period = 1;
  for (const Sound& b : sounds.beds) period = std::max(period, b.clip->samples().size());
  std::vector<float> bed(period, 0.0f);
  for (const Sound& b : sounds.beds)
    for (size_t i = 0; i < period; ++i) bed[i] += b.clip->samples()[i % b.clip->samples().size()] * b.volume;
  for (const Sound& fx : sounds.effects) {
    const std::vector<float>& x = fx.clip->samples();
    float peak = 0;
    for (size_t start = 0; start < period; start += kRate / 4)
      for (size_t i = 0; i < x.size(); ++i) peak = std::max(peak, std::fabs(bed[(start + i) % period] + x[i] * fx.volume));
    EXPECT_LE(peak, 1.0f) << fx.name << " over " << names(sounds.beds);
  }
}

// The music plays under everything: it stays well below what the effects sound like, so a touch, a
// coin or a finished stage is heard over it.
TEST_P(SoundBalanceTest, TheMusicSitsUnderTheEffects) {
  SceneSounds sounds = soundsOfScene();
  auto music = std::find_if(sounds.beds.begin(), sounds.beds.end(), [](const Sound& s) { return s.name == "LevelMusic(Clone)"; });
  ASSERT_NE(music, sounds.beds.end());
  std::vector<float> loud;
  for (const Sound& fx : sounds.effects) loud.push_back(loudness(fx));
  std::nth_element(loud.begin(), loud.begin() + long(loud.size() / 2), loud.end());
  float median = loud[loud.size() / 2];
  EXPECT_LE(rms(*music), median / 2) << "the music against the middle of the effects";
}

float musicVolume() {
  Ref<GameObject> music = GameObject::find("LevelMusic(Clone)");
  return music ? music->getComponent<AudioSource>()->volume() : -1;
}

TEST(SoundSwitches, WhatIsSetInTheTitleMenuHoldsInTheScenesAfter) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  KitSettings::writeDefaults();
  auto enter = [&](const char* scene) {
    world.loadScene(scene);
    world.frames(3);
  };
  auto set = [&](float music, float engine) {
    enter("main");
    Ref<SettingsMenu> menu = GameObject::findObjectOfType<SettingsMenu>();
    ASSERT_TRUE(menu);
    menu->SetMusicVolume(music);
    menu->SetEngineVolume(engine);
    menu->ToggleCoinAudio();
    EXPECT_FLOAT_EQ(musicVolume(), music) << "at once, in the menu's own scene";
  };
  struct Case {
    float music, engine, coin;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0.6f, 0.3f, 1}}) {
    set(c.music, c.engine);
    for (const char* scene : {"selection", "Cem2", "Level1", "Level1", "RacingLevel"}) {
      SCOPED_TRACE(scene);
      enter(scene);
      EXPECT_FLOAT_EQ(musicVolume(), c.music);
      EXPECT_FLOAT_EQ(SoundManager::Instance->CoinSound->volume(), c.coin);
      Ref<CarController> car = GameObject::findObjectOfType<CarController>();
      EXPECT_EQ(bool(car), std::string_view(scene).find("Level") != std::string_view::npos);
      if (car) EXPECT_FLOAT_EQ(car->EngineSoundS->volume(), c.engine);
    }
  }
}

// The tune runs on from scene to scene instead of starting over at every door.
TEST(SoundSwitches, TheMusicPlaysOnAcrossSceneLoads) {
  Assets::setRoot(TW_ASSET_DIR);
  Log::setEcho(false);
  registerGameScenes();
  TestWorld world;
  KitSettings::writeDefaults();
  double before = 0;
  for (const char* scene : {"main", "selection", "TruckAssembling", "Cem2", "Level1", "RacingLevel"}) {
    SCOPED_TRACE(scene);
    world.loadScene(scene);
    world.seconds(1);
    Ref<GameObject> music = GameObject::find("LevelMusic(Clone)");
    ASSERT_TRUE(music);
    Ref<AudioSource> source = music->getComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), before + 0.9);
    before = source->time();
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoundBalanceTest,
                         ::testing::Values("selection", "TruckAssembling", "Cem2", "DriverSelection", "Level0",
                                           "Level1", "Level2", "Level3", "Level4", "Level5", "RacingLevel",
                                           "WashingLevel", "RepairingLevel"));

}  // namespace
