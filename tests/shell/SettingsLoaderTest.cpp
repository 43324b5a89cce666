/*
 * Loads small scenes that hold one SettingsLoader and checks how it applies the stored preferences
 * to the distance slider, the sounds, the screen and the camera. Tests store their values, then
 * call enter(), which loads a scene and runs three frames. Within these frames the loader loads
 * the scene a second time, so objects have to be looked up after enter(). The builders count their
 * runs in g_builds, which makes that reload visible.
 */
#include <gtest/gtest.h>

#include "driving/CarFixture.h"

#include "platform/app/Screen.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "shell/SettingsLoader.h"

using namespace pf;

namespace {

// Global because the scene builder is a plain function without access to the fixture. SetUp() sets
// it back to 0 for each test.
int g_builds = 0;

// A scene like every play scene: camera, distance slider, coin sound and the settings loader.
void buildSettingsScene() {
  ++g_builds;
  auto cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  // Starts at 4:3, so that a switch to 16:9 can be told from no change.
  cam->addComponent<Camera>()->aspect = 4.0f / 3.0f;
  auto slider = GameObject::create("distanceSlider");
  auto coin = GameObject::create("CoinSound")->addComponent<AudioSource>();
  auto loader = GameObject::create("SettingsLoader")->addComponent<SettingsLoader>();
  loader->distanceSlider = slider;
  loader->coinAudio = coin;
  // The loader makes its music object from this template, and the result is named
  // "LevelMusic(Clone)", the name the tests search for.
  loader->musicTemplate = Template{"LevelMusic", [] {
                                     auto m = GameObject::create("LevelMusic");
                                     m->addComponent<AudioSource>()->setLoop(true);
                                     return m;
                                   }};
}

class SettingsLoaderTest : public ::testing::Test {
 protected:
  // Once per suite is enough, since these builders capture nothing that ends with a test.
  static void SetUpTestSuite() {
    SceneManager::registerScene("settingsA", buildSettingsScene);
    SceneManager::registerScene("settingsB", buildSettingsScene);
  }
  void SetUp() override {
    g_builds = 0;
    Log::clear();
  }
  void enter(const char* scene) {
    world.loadScene(scene);
    world.frames(3);
  }
  // Needs the music object to exist, as the result of find() is used unchecked.
  float musicVolume() { return GameObject::find("LevelMusic(Clone)")->getComponent<AudioSource>()->volume(); }
  TestWorld world;
};

TEST_F(SettingsLoaderTest, WithNothingStoredEverythingIsOffAndTheScreenSmall) {
  enter("settingsA");
  // The builder always makes a slider, so finding none means that the loader has put it away.
  EXPECT_FALSE(GameObject::find("distanceSlider"));
  EXPECT_EQ(GameObject::find("CoinSound")->getComponent<AudioSource>()->volume(), 0);
  EXPECT_EQ(Screen::width(), 900);
  EXPECT_EQ(Screen::height(), 506);
  // The aspect is exactly 16:9 and not worked out from the size: 900 / 506 is about 1.7787, which
  // this tolerance would reject.
  EXPECT_NEAR(Camera::main()->aspect, 16.0f / 9.0f, 1e-5);
  EXPECT_EQ(musicVolume(), 0);
  EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(SettingsLoaderTest, StoredSettingsAreApplied) {
  PlayerPrefs::setInt("ShowDistance", 3);
  PlayerPrefs::setInt("CoinAudio", 3);
  PlayerPrefs::setInt("Resolution", 1);
  PlayerPrefs::setFloat("MusicVolume", 0.5f);
  enter("settingsA");
  EXPECT_TRUE(GameObject::find("distanceSlider"));
  EXPECT_EQ(GameObject::find("CoinSound")->getComponent<AudioSource>()->volume(), 1);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(musicVolume(), 0.5f);
}

TEST_F(SettingsLoaderTest, OnlyThreeMeansOnAndAResolutionOutOfRangeChangesNothing) {
  PlayerPrefs::setInt("ShowDistance", 2);
  PlayerPrefs::setInt("CoinAudio", 1);
  PlayerPrefs::setInt("Resolution", 3);
  // The size is noted before the scene is entered, as there is no fixed value to compare with when
  // the loader leaves the screen alone.
  int w = Screen::width(), h = Screen::height();
  enter("settingsA");
  EXPECT_FALSE(GameObject::find("distanceSlider"));
  EXPECT_EQ(GameObject::find("CoinSound")->getComponent<AudioSource>()->volume(), 0);
  EXPECT_EQ(Screen::width(), w);
  EXPECT_EQ(Screen::height(), h);
  EXPECT_NEAR(Camera::main()->aspect, 4.0f / 3.0f, 1e-5);
}

TEST_F(SettingsLoaderTest, EachEntryLoadsTheSceneTwiceAndKeepsOneMusicObject) {
  enter("settingsA");
  EXPECT_EQ(g_builds, 2);
  EXPECT_EQ(PlayerPrefs::getInt("Loaded"), 7);
  enter("settingsB");
  // What the first scene stored under "Loaded" does not keep the second from loading itself again,
  // so the count is 2 + 2 = 4.
  EXPECT_EQ(g_builds, 4);
  EXPECT_EQ(SceneManager::activeSceneName(), "settingsB");
  int music = 0;
  // Counts over the roots, because find() would return one object even if there were several.
  GameObject::forEachRoot([&](const GameObject& o) { music += o.name == "LevelMusic(Clone)"; });
  EXPECT_EQ(music, 1);
}

TEST_F(SettingsLoaderTest, AMissingReferenceEndsTheSequenceAtThatStepOnly) {
  PlayerPrefs::setInt("ShowDistance", 3);
  SceneManager::registerScene("settingsBroken", [] {
    buildSettingsScene();
    // The reference is cleared inside the builder, so that the scene's second build lacks it as
    // well.
    GameObject::find("SettingsLoader")->getComponent<SettingsLoader>()->coinAudio = {};
  });
  enter("settingsBroken");
  EXPECT_TRUE(GameObject::find("distanceSlider"));  // step 1 stayed applied
  EXPECT_EQ(Log::errorCount(), 1u);
  // The music comes after the coin sound in the sequence, so it is not created.
  EXPECT_FALSE(GameObject::find("LevelMusic(Clone)"));
}

// Looks for the loader's name in the latest log lines. The total error count would not do for a
// scene where another component fails by itself.
bool loaderLogged() {
  for (const LogLine& line : Log::tail())
    if (line.text.find("SettingsLoader") != std::string::npos) return true;
  return false;
}

TEST_F(SettingsLoaderTest, TheFirstVehicleGetsTheStoredEngineVolume) {
  SceneManager::registerScene("settingsCar", [] {
    buildSettingsScene();
    makeFixtureCar(true);
  });
  PlayerPrefs::setFloat("EngineVolume", 0.74f);
  enter("settingsCar");
  auto car = GameObject::findObjectOfType<CarController>();
  EXPECT_FLOAT_EQ(car->EngineSoundS->volume(), 0.74f);
  EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(SettingsLoaderTest, AVehicleWithoutEngineSoundIsSkippedSilentlyAndTheMusicStillPlays) {
  // A bare controller: its start fails before it finds its engine sound, which stays unset.
  SceneManager::registerScene("settingsMuteCar", [] {
    buildSettingsScene();
    GameObject::create("Car")->addComponent<CarController>();
  });
  PlayerPrefs::setFloat("EngineVolume", 0.74f);
  PlayerPrefs::setFloat("MusicVolume", 0.6f);
  enter("settingsMuteCar");
  EXPECT_FALSE(loaderLogged());
  EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
}

// The settings panel calls Apply after a change: the playing sounds and the screen follow at once.
TEST_F(SettingsLoaderTest, ApplyPutsChangedSettingsIntoEffectAtOnceWithoutAReload) {
  SceneManager::registerScene("settingsApply", [] {
    buildSettingsScene();
    makeFixtureCar(true);
  });
  enter("settingsApply");
  const int builds = g_builds;
  // These values change after the loader has finished, so only Apply() can bring them into effect.
  PlayerPrefs::setFloat("EngineVolume", 0.3f);
  PlayerPrefs::setFloat("MusicVolume", 0.2f);
  PlayerPrefs::setInt("Resolution", 1);
  PlayerPrefs::setInt("ShowDistance", 3);
  GameObject::findObjectOfType<SettingsLoader>()->Apply();
  EXPECT_FLOAT_EQ(GameObject::findObjectOfType<CarController>()->EngineSoundS->volume(), 0.3f);
  EXPECT_FLOAT_EQ(musicVolume(), 0.2f);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_TRUE(GameObject::find("distanceSlider"));
  // Three frames are enough for a reload in enter(), so the unchanged count shows that Apply()
  // starts none.
  world.frames(3);
  EXPECT_EQ(g_builds, builds);
}

}  // namespace
