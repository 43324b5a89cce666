// "main": the title page with play, race and the two store links, the tractor that drives in after
// 7 s, the music, and the settings entry for parents.
#include "ads/AdmobAds.h"
#include "ads/GoogleAdMobController.h"
#include "animation/MoveHelperGen.h"
#include "animation/Rotate.h"
#include "platform/core/Bind.h"
#include "platform/kit/FirstRun.h"
#include "platform/kit/SettingsMenu.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GatePrefab.h"
#include "scenes/Prefabs.h"
#include "scenes/PromoPanels.h"
#include "scenes/RewardLocks.h"
#include "scenes/Scenes.h"
#include "scenes/VehicleLocks.h"
#include "shell/MainPage.h"
#include "shell/ProgressReset.h"
#include "shell/SettingsLoader.h"
#include "shell/SoundManager.h"

using namespace pf;
using namespace scenes;

namespace {

void settingsLabel(Ref<GameObject> panel, const std::string& name, const char* label, float y) {
  text(name + "Label", panel, label, {-170, y}, {300, 60}, 34);
}

// "Reset progress" asks once more before it clears anything.
void resetRow(Ref<GameObject> panel, float y) {
  auto reset = GameObject::create("ProgressReset", panel)->addComponent<ProgressReset>();
  reset->lockKeys = vehicleLockKeys();
  for (const std::string& key : rewardLockKeys()) reset->lockKeys.push_back(key);
  settingsLabel(panel, "Reset", "Progress", y);
  auto b = button("ResetButton", panel, "panel", {150, y}, {260, 64}, bind(reset, &ProgressReset::Ask));
  text("ResetState", b->gameObjectRef(), "Reset", {0, 0}, {240, 60}, 32);
  answerTouch(b);
  auto confirm = image("ResetConfirm", panel, "panel", {0, 0}, {640, 360});
  text("ResetQuestion", confirm, "Clear the coins, bought trucks and opened areas? The settings stay.", {0, 70},
       {540, 150}, 34);
  auto yes = button("ResetYes", confirm, "panel", {-140, -90}, {220, 80}, bind(reset, &ProgressReset::Confirm));
  text("ResetYesText", yes->gameObjectRef(), "Reset", {0, 0}, {200, 70}, 34, Color::hex(0xc62828));
  answerTouch(yes);
  auto no = button("ResetNo", confirm, "panel", {140, -90}, {220, 80}, bind(reset, &ProgressReset::Cancel));
  text("ResetNoText", no->gameObjectRef(), "Keep", {0, 0}, {200, 70}, 34);
  answerTouch(no);
  confirm->setActive(false);
  reset->confirmPanel = confirm;
}

// The parents' page about the pictures between games, through the ad controller.
void adsRow(Ref<GameObject> panel, float y) {
  settingsLabel(panel, "Ads", "Ads", y);
  auto b = button("AdsButton", panel, "panel", {150, y}, {260, 64}, [] {
    if (GoogleAdMobController::Instance) GoogleAdMobController::Instance->LoadUmpScene();
  });
  text("AdsState", b->gameObjectRef(), "Choose", {0, 0}, {240, 60}, 32);
  answerTouch(b);
}

// A plain panel of labelled rows; grown-ups read it, so it may use words. It has a canvas of its
// own above the page, so that it covers the page's buttons. Every change takes effect at once.
Ref<SettingsMenu> settingsMenu(Ref<SettingsLoader> loader) {
  auto ui = canvas("SettingsCanvas", 1);
  auto menu = GameObject::create("SettingsMenu", ui)->addComponent<SettingsMenu>();
  auto panel = createUIObject("SettingsPanel", ui, {1280, 720});
  panel->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.6f});
  image("Sheet", panel, "panel", {0, 0}, {760, 660});
  text("Title", panel, "Settings", {0, 265}, {600, 70}, 46);
  auto row = [&](const char* name, const char* label, float y, void (SettingsMenu::*op)(), Ref<Text> SettingsMenu::*state) {
    settingsLabel(panel, name, label, y);
    auto b = button(std::string(name) + "Button", panel, "panel", {150, y}, {260, 64}, bind(menu, op));
    answerTouch(b);
    (*menu).*state = text(std::string(name) + "State", b->gameObjectRef(), "", {0, 0}, {240, 60}, 32);
  };
  row("Distance", "Distance", 190, &SettingsMenu::ToggleDistance, &SettingsMenu::distanceState);
  row("CoinAudio", "Coin sound", 120, &SettingsMenu::ToggleCoinAudio, &SettingsMenu::coinAudioState);
  row("Resolution", "Screen", 50, &SettingsMenu::NextResolution, &SettingsMenu::resolutionState);
  settingsLabel(panel, "Engine", "Engine", -20);
  menu->engineVolume = slider("EngineVolume", panel, {150, -20}, {260, 24}, [menu](float v) {
    if (menu) menu->SetEngineVolume(v);
  });
  settingsLabel(panel, "Music", "Music", -90);
  menu->musicVolume = slider("MusicVolume", panel, {150, -90}, {260, 24}, [menu](float v) {
    if (menu) menu->SetMusicVolume(v);
  });
  resetRow(panel, -160);
  adsRow(panel, -235);
  answerTouch(button("Close", panel, "btn_exit", {330, 280}, {96, 96}, bind(menu, &SettingsMenu::Close)));
  menu->changed = bind(loader, &SettingsLoader::Apply);
  panel->setActive(false);
  menu->panel = panel;
  return menu;
}

Ref<GameObject> tractor() {
  auto t = sprite("Tractor2", {}, "truck_tractor_full", {-13, -3.1f, 0}, {4.2f, 3.2f}, 10);
  auto drive = t->addComponent<MoveHelperGen>();
  drive->FinalScale = {-5.6f, -3.1f, 0};
  drive->time = 3;
  t->addComponent<BoxCollider2D>()->setSize({4.2f, 3.2f});
  pressable(t);
  t->setActive(false);
  return t;
}

void buildMain() {
  GameObject::create("FirstRun")->addComponent<FirstRun>();
  // The ad controllers live from here for the whole run; later visits' copies remove themselves.
  GameObject::create("GoogleAdMobController")->addComponent<GoogleAdMobController>();
  GameObject::create("AdmobAds")->addComponent<AdmobAds>();
  mainCamera();
  background("bg_title");
  auto loader = settingsLoader(soundManager());

  auto page = GameObject::create("MainPage")->addComponent<MainPage>();
  page->Tractor2 = tractor();
  page->playParticles = confetti("playParticles", {}, {0, -0.6f, 0});

  auto ui = canvas("Canvas");
  // Small enough to stay clear of the sun beside it.
  text("TitleShadow", ui, "Truck Workshop", {5, 245}, {1000, 130}, 92, Color::hex(0x3b2a1a));
  text("Title", ui, "Truck Workshop", {0, 250}, {1000, 130}, 92, Color::hex(0xff8c1a));
  auto play = button("PlayButton", ui, "btn_play", {0, -30}, {250, 250}, bind(page, &MainPage::PlayButton));
  pulse(play->gameObjectRef());
  answerTouch(play);
  // Above the road, where the tractor parks when it has driven in.
  answerTouch(button("Race", ui, "btn_race", {-420, 10}, {160, 160}, bind(page, &MainPage::Race)));
  // What leaves the game or changes settings waits behind the parental gate.
  auto gate = parentalGate();
  answerTouch(button("RateUs", ui, "btn_rate", {360, -190}, {130, 130}, behindGate(gate, bind(page, &MainPage::RateUs))));
  answerTouch(
      button("MoreGame", ui, "btn_more", {520, -190}, {130, 130}, behindGate(gate, bind(page, &MainPage::MoreGame))));
  auto menu = settingsMenu(loader);
  answerTouch(
      button("Settings", ui, "btn_settings", {570, 290}, {96, 96}, behindGate(gate, bind(menu, &SettingsMenu::Open))));
  promotionCanvas();  // lives from here for the whole run, like the ad controllers
}

}  // namespace

void registerMainScene() { SceneManager::registerScene("main", buildMain); }
