/*
 * Answers the title page's buttons, each of which ends in a scene load or an opened link. The
 * delayed steps run as sequences that wait without holding up the page.
 */
#include "shell/MainPage.h"

#include "platform/app/Config.h"
#include "platform/core/Scene.h"
#include "platform/net/LinkOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

using namespace pf;

namespace {
// Store links are configuration; these defaults point at the game's own store page.
constexpr const char* kStoreDetails = "https://play.google.com/store/apps/details?id=";
constexpr const char* kAppId = "com.truckworkshop.kids";
constexpr const char* kMoreGames = "https://play.google.com/store/apps/developer?id=Truck+Workshop";
}  // namespace

void MainPage::start() { startSequence("ShowTractor", &MainPage::ShowTractor); }

Sequence MainPage::ShowTractor() {
  co_await wait(7);
  Tractor2->setActive(true);
}

void MainPage::PlayButton() {
  Tween::punchPosition(EventSystem::selected(), {0, 1, 0}).time(0.5f);
  playParticles->play();
  startSequence("LoadSelection", &MainPage::LoadSelection);
}

Sequence MainPage::LoadSelection() {
  // The one-second wait outlasts the 0.5 s punch, so the button's answer is seen before the scene
  // changes.
  co_await wait(1);
  SceneManager::loadScene("selection");
}

void MainPage::Race() { startRace(); }

void startRace() {
  PlayerPrefs::setInt("isDeco", 0);
  SceneManager::loadScene("Level0");
}

void MainPage::RateUs() {
  // The app id is appended directly, so a configured details link must end like the default, in
  // "id=".
  LinkOpener::open(Config::get("store.details", kStoreDetails) + Config::get("app.id", kAppId));
}

void MainPage::MoreGame() { LinkOpener::open(Config::get("store.moreGames", kMoreGames)); }
