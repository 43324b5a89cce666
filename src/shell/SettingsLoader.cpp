/*
 * Reads the stored settings and puts them on the screen, the slider and the sound sources. On
 * scene start a sequence does this, with a reload and the music object in between; Apply does it
 * at once and touches the music only if it exists.
 */
#include "shell/SettingsLoader.h"

#include "driving/CarController.h"
#include "platform/app/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"

using namespace pf;

namespace {
constexpr const char* kMusicName = "LevelMusic(Clone)";
}

void SettingsLoader::start() { startSequence("ApplySettings", &SettingsLoader::ApplySettings); }

void SettingsLoader::applyResolution(int setting) {
  struct Size {
    int w, h;
  };
  static constexpr Size sizes[] = {{900, 506}, {1280, 720}, {1920, 1080}};
  // Any other stored number leaves the screen and the camera as they are.
  if (setting < 0 || setting > 2) return;
  Screen::setResolution(sizes[setting].w, sizes[setting].h, true);
  Camera::main()->aspect = 1.7777778f;
}

// Scenes without a vehicle hold a loader too, and a vehicle may lack its engine sound: either way
// the scene plays on.
void SettingsLoader::applyEngineVolume() {
  try {
    GameObject::findObjectOfType<CarController>()->EngineSoundS->setVolume(PlayerPrefs::getFloat("EngineVolume"));
  } catch (const std::exception&) {
  }
}

void SettingsLoader::applyShown() {
  distanceSlider->setActive(PlayerPrefs::getInt("ShowDistance") == 3);
  coinAudio->setVolume(PlayerPrefs::getInt("CoinAudio") == 3 ? 1.0f : 0.0f);
  applyResolution(PlayerPrefs::getInt("Resolution"));
}

void SettingsLoader::applyMusicVolume() {
  GameObject::find(kMusicName)->getComponent<AudioSource>()->setVolume(PlayerPrefs::getFloat("MusicVolume"));
}

void SettingsLoader::Apply() {
  applyShown();
  applyEngineVolume();
  if (GameObject::find(kMusicName)) applyMusicVolume();
}

Sequence SettingsLoader::ApplySettings() {
  applyShown();
  // "Loaded" tells the two passes apart: a value other than 3 reloads the scene and stores 3, and
  // the reloaded scene finds 3, stores 7 and goes on. The next entry finds 7 and reloads again.
  if (PlayerPrefs::getInt("Loaded") == 3) {
    PlayerPrefs::setInt("Loaded", 7);
  } else {
    SceneManager::loadScene(SceneManager::activeSceneName());
    PlayerPrefs::setInt("Loaded", 3);
  }
  co_await endOfFrame();
  applyEngineVolume();
  if (!GameObject::find(kMusicName)) dontDestroyOnLoad(instantiate(musicTemplate, {}, {}));
  applyMusicVolume();
}
