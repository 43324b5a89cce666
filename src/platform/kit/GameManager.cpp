#include "platform/kit/GameManager.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace pf {

std::function<void()> GameManager::showInterstitial;

void GameManager::start() { startSequence("InterstitialWait", &GameManager::InterstitialWait); }

Sequence GameManager::Dead() {
  co_await wait(kDeadDelay);
  if (!isDead) co_return;
  loseMenu->setActive(true);
  Time::setTimeScale(0);
}

// The lose menu froze the game; whatever comes next runs at normal speed.
void GameManager::Retry() {
  Time::setTimeScale(1);
  SceneManager::loadScene(SceneManager::activeSceneName());
}

void GameManager::Home() {
  Time::setTimeScale(1);
  SceneManager::loadScene(homeScene);
}

// At most one interstitial per visit to the menus: the key is cleared there.
Sequence GameManager::InterstitialWait() {
  co_await wait(kInterstitialDelay);
  if (PlayerPrefs::getInt(kAdShownKey) != 0) co_return;
  PlayerPrefs::setInt(kAdShownKey, 1);
  if (showInterstitial)
    showInterstitial();
  else
    Log::info("no ad controller: interstitial skipped");
}

}  // namespace pf
