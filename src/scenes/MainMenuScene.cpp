// "MainMenu": the menu with its main panel, the level choice and the truck choice.
#include "platform/core/Bind.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GatePrefab.h"
#include "scenes/Prefabs.h"
#include "scenes/PromoPanels.h"
#include "scenes/Scenes.h"
#include "shell/MenuManager.h"

using namespace pf;
using namespace scenes;

namespace {

// Indexed by button number: entry 4 is the picture on the button named "4". numberedButtons takes
// an array of exactly six, so a list of another length doesn't compile.
const char* const kTrucks[] = {"truck_mixer_full", "truck_dump_full",    "truck_fire_full",
                               "truck_oil_full", "truck_builder_full", "truck_tractor_full"};
// The three maps appear twice, so buttons 3 to 5 look like 0 to 2, and only their names and places
// tell them apart.
const char* const kLevelPictures[] = {"map_desert", "map_farm", "map_mountain",
                                      "map_desert", "map_farm", "map_mountain"};

Ref<GameObject> panel(const char* name, Ref<GameObject> ui) { return createUIObject(name, ui, {1280, 720}); }

// Six numbered buttons in two rows of three; the number is the button's name.
void numberedButtons(Ref<GameObject> parent, const char* const (&pictures)[6], std::function<void()> onClick) {
  for (int i = 0; i < 6; ++i) {
    // i % 3 picks the column and i / 3 the row: button 4 gets column 1 and row 1, so it sits at x
    // = -340 + 340 = 0 and y = 110 - 250 = -140.
    Vec2 at{-340.0f + 340.0f * float(i % 3), 110.0f - 250.0f * float(i / 3)};
    image("Frame" + std::to_string(i), parent, "panel", at, {300, 220});
    auto b = button(std::to_string(i), parent, pictures[i], at, {260, 180}, onClick);
    answerTouch(b);
    // The delays run from 0 for the first button to 1.5 for the last, so the six don't beat in
    // step.
    pulse(b->gameObjectRef(), 1.05f, 0.3f * float(i));
  }
}

void buildMainMenu() {
  mainCamera();
  background("bg_title");
  // No settings loader here: its reload on entry would use up the "home" flag before the
  // second start could see it.
  soundManager();

  auto manager = GameObject::create("MenuManager")->addComponent<MenuManager>();
  auto ui = canvas("Canvas");

  auto menu = panel("Menu", ui);
  auto levels = panel("LevelSelection", ui);
  auto trucks = panel("TruckSelection", ui);
  manager->Menu = menu;
  manager->LevelSelection = levels;
  manager->TruckSelection = trucks;

  constexpr Vec2 kPicture{480, 270};
  manager->tempImage = image("tempImage", menu, "bg_map", {-250, 30}, kPicture)->getComponent<Image>();
  framed(manager->tempImage->gameObjectRef(), kPicture);
  // The panels are captured by value, because the press comes after this function has returned and
  // its locals are gone.
  auto openLevels = [menu, levels] {
    menu->setActive(false);
    levels->setActive(true);
  };
  auto levelsButton = button("Levels", menu, "btn_play", {300, 30}, {220, 220}, openLevels);
  pulse(levelsButton->gameObjectRef());
  answerTouch(levelsButton);
  feedTiles(menu, -215);
  parentalGate();
  answerTouch(button("Title", menu, "btn_back", {-540, 280}, {110, 110}, [] { SceneManager::loadScene("main"); }));

  numberedButtons(levels, kLevelPictures, bind(manager, &MenuManager::SelectLevel));
  answerTouch(button("Home", levels, "btn_home", {-560, 280}, {110, 110}, bind(manager, &MenuManager::Home)));
  // Hidden once its buttons are in place; of the three panels, only Menu is left active when the
  // scene opens.
  levels->setActive(false);

  numberedButtons(trucks, kTrucks, bind(manager, &MenuManager::SelectTruck));
  answerTouch(button("Home", trucks, "btn_home", {-560, 280}, {110, 110}, bind(manager, &MenuManager::Home)));
  trucks->setActive(false);
}

}  // namespace

void registerMainMenuScene() { SceneManager::registerScene("MainMenu", buildMainMenu); }
