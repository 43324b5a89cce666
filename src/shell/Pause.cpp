#include "shell/Pause.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

void Pause::Pausing() {
  Time::setTimeScale(0);
  PauseMen->setActive(true);
}

void Pause::Resume() {
  Time::setTimeScale(1);
  PauseMen->setActive(false);
}

void Pause::Retry() {
  Time::setTimeScale(1);
  SceneManager::loadScene(SceneManager::activeSceneName());
}

// Leaving lowers the paint booth's flag too: left up, the builder's truck's own level would open
// from the map as the booth.
void Pause::Exit() {
  Time::setTimeScale(1);
  PlayerPrefs::setInt("home", 1);
  PlayerPrefs::setInt("isDeco", 0);
  SceneManager::loadScene("selection");
}
