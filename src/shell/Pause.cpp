/*
 * Stops game time by setting the time scale to 0; Resume, Retry and Exit set it back to 1, so no
 * scene loads frozen.
 */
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

void Pause::Exit() {
  Time::setTimeScale(1);
  PlayerPrefs::setInt("home", 1);
  SceneManager::loadScene("selection");
}
