/*
 * Chooses which menu panel is up and stores the child's picks for later scenes. A raised "home"
 * flag makes start open the level panel directly; SelectLevel swaps it for the truck panel, and
 * SelectTruck leaves for the assembling scene, both numbers travelling through PlayerPrefs.
 */
#include "shell/MenuManager.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Base64.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/ui/EventSystem.h"

using namespace pf;

void MenuManager::start() {
  if (PlayerPrefs::getInt("home") == 1) {
    LevelSelection->setActive(true);
    TruckSelection->setActive(false);
    Menu->setActive(false);
    // Lowered once used, so the next ordinary start leaves the panels as the scene set them.
    PlayerPrefs::setInt("home", 0);
  }
  // The cached picture is decoration: whatever goes wrong, the menu keeps its picture.
  try {
    showCachedPicture();
  } catch (const std::exception&) {
  }
}

void MenuManager::showCachedPicture() {
  std::string cached = PlayerPrefs::getString("BigLoadedImage");
  if (PlayerPrefs::getInt("First2") != 1) return;
  auto bytes = base64Decode(cached);
  std::string error = "it is not Base64";
  // Text that is not Base64 never reaches decodePicture and keeps the message set above; a failed
  // decode can replace it.
  auto picture = bytes ? decodePicture(*bytes, &error) : std::nullopt;
  if (!picture) {
    Log::warning("the cached menu picture is not shown: " + error);
    return;
  }
  newPhoto = *picture;
  Image& image = *tempImage;
  image.sprite = RuntimeSprites::put("menu-big-picture", newPhoto);
  image.setColor(Color::white());
}

void MenuManager::SelectLevel() {
  // The pressed button's name must be the level number itself.
  int level = parseInt(EventSystem::selected()->name);
  PlayerPrefs::setInt("LevelNumber", level);
  TruckSelection->setActive(true);
  LevelSelection->setActive(false);
}

void MenuManager::SelectTruck() {
  int truck = parseInt(EventSystem::selected()->name);
  PlayerPrefs::setInt("TruckNumber", truck);
  SceneManager::loadScene("TruckAssembling");
}

void MenuManager::Home() { SceneManager::loadScene("MainMenu"); }
