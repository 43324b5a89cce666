// "WashingLevel": the car wash after the mud run. The muddy builder's truck stands in a tiled bay;
// tool buttons on the right bring up shampoo, sponge, water gun, towel, tyre brush, hose and shiner,
// a held button runs the big roller brushes, and after each cycle the truck drives out and comes
// back in for the next.
#include <array>
#include <string>
#include <tuple>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/MoveHelperGen.h"
#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "levels/NotYet.h"
#include "levels/WashToolContact.h"
#include "levels/WashingManager.h"
#include "platform/core/Bind.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "scenes/VehicleArt.h"
#include "scenes/Vehicles.h"

using namespace pf;
using namespace scenes;

namespace {

// The second chain always runs on slot 0, the mud run's builder's truck; the other slots hold the
// remaining vehicles.
constexpr std::array<int, kVehicleCount> kSlotVehicle = {4, 1, 2, 3, 0, 5};

constexpr float kCarX = -2.4f, kCarY = -1.45f, kCarScale = 1.4f;
constexpr int kMarkOrder = 8, kToolOrder = 30, kRollerOrder = 20;
constexpr float kChassisBottom = -0.45f;
constexpr float kMudAlpha = 0.9f;
constexpr int kMarksPerGroup = 10;

Ref<BoxCollider2D> box(Ref<GameObject> obj, Vec2 size, bool trigger) {
  auto b = obj->addComponent<BoxCollider2D>();
  b->setSize(size);
  b->setTrigger(trigger);
  return b;
}

// ---------------------------------------------------------------- the vehicle

struct MarkLook {
  const char* name;
  const char* art;
  Vec2 size;
  Vec2 shift;  // so the groups do not sit on top of one another
  bool shown;
};

// Two rows of five over the vehicle's side, from the chassis up to below its roof.
void markGroup(Ref<GameObject> marks, const MarkLook& look, float roof) {
  auto group = GameObject::create(look.name, marks);
  for (int i = 0; i < kMarksPerGroup; ++i) {
    int row = i / 5, column = i % 5;
    float x = -1.6f + 0.8f * float(column) + look.shift.x;
    float y = row == 0 ? roof * 0.62f + look.shift.y : 0.2f + look.shift.y;
    auto mark = sprite(look.name + std::to_string(i), group, look.art, {x, y, 0}, look.size, kMarkOrder);
    mark->getComponent<SpriteRenderer>()->setEnabled(look.shown);
    box(mark, {0.5f, 0.5f}, false);
  }
}

// A brown patch on each wheel with a clump of dirt that the first rub knocks off.
void tyreDust(Ref<GameObject> marks, int vehicle) {
  auto group = GameObject::create("TyreDust", marks);
  const auto& parts = vehicleParts(vehicle);
  for (size_t wheel : {kRearWheelPart, kFrontWheelPart}) {
    const VehiclePart& p = parts[wheel];
    auto patch = sprite("TyreDust" + std::to_string(wheel), group, "tyre_dust", {p.offset.x, p.offset.y, 0},
                        {p.size.x * 0.95f, p.size.y * 0.95f}, kMarkOrder + 1);
    box(patch, {p.size.x * 0.8f, p.size.y * 0.8f}, false);
    sprite("DustClump", patch, "dust_clump", {0.1f, 0.28f, 0}, {0.5f, 0.4f}, kMarkOrder + 2);
  }
}

// The mud the run left on the body.
void mudCoat(Ref<GameObject> car, float roof) {
  auto mud = GameObject::create("Mud", car);
  float h = roof - kChassisBottom;
  for (auto [name, y, width] : {std::tuple{"MudLower", 0.3f, 4.2f}, std::tuple{"MudUpper", 0.72f, 3.5f}}) {
    auto s = sprite(name, mud, "mud_overlay", {0, kChassisBottom + h * y, 0}, {width, h * 0.6f}, kMarkOrder - 2);
    s->getComponent<SpriteRenderer>()->setColor({1, 1, 1, kMudAlpha});
  }
}

// Children: the pictures, then the mud, then the mark groups (shampoo, sponge, water, tyre dust).
Ref<GameObject> washVehicle(size_t slot, Ref<GameObject> carrier) {
  int vehicle = kSlotVehicle[slot];
  float roof = vehicleRoof(vehicle);
  auto car = GameObject::create("Cars" + std::to_string(slot), carrier);
  car->transform().setLocalPosition({kCarX, kCarY, 0});
  car->transform().setLocalScale({kCarScale, kCarScale, 1});
  auto pictures = GameObject::create("Art", car);
  for (const VehiclePart& p : vehicleParts(vehicle))
    sprite(p.art, pictures, p.art, {p.offset.x, p.offset.y, 0}, p.size, p.order);
  mudCoat(car, roof);
  auto marks = GameObject::create("Marks", car);
  markGroup(marks, {"ShampooDrops", "shampoo_drop", {0.42f, 0.42f}, {0, 0}, false}, roof);
  markGroup(marks, {"SpongeMarks", "foam_mark", {0.62f, 0.54f}, {0.25f, 0.1f}, false}, roof);
  markGroup(marks, {"WaterDrops", "water_drop", {0.34f, 0.44f}, {-0.2f, 0.22f}, false}, roof);
  tyreDust(marks, vehicle);
  marks->child(2)->setActive(false);  // the water shows once the sponge is done
  return car;
}

// ---------------------------------------------------------------- tools

struct ToolLook {
  const char* art;
  Vec2 size;
  Vec2 workEnd;  // where its effect and its second collider sit
  const char* effectArt;
  Color effectColor;
  bool reports;
  WashToolContact::Report report;
};

const ToolLook kTools[] = {
    {"tool_shampoo", {1.3f, 1.56f}, {0.2f, 0.75f}, "", Color::hex(0xff8ac0), true, WashToolContact::Report::Shampoo},
    {"tool_sponge", {1.7f, 1.24f}, {0, -0.5f}, "", Color::white(), true, WashToolContact::Report::Sponge},
    {"tool_water", {1.8f, 1.5f}, {0.9f, 0.2f}, "", Color::hex(0x5cc6ff), true, WashToolContact::Report::Water},
    {"tool_towel", {1.7f, 1.4f}, {0, -0.5f}, "sparkle", Color::hex(0xbfe6ff), true, WashToolContact::Report::Towel},
    {"tool_tyre_brush", {1.6f, 1.6f}, {0, -0.6f}, "", Color::hex(0xc9a46a), true, WashToolContact::Report::TyreDust},
    {"tool_hose", {1.8f, 1.5f}, {0.9f, 0.2f}, "", Color::hex(0x5cc6ff), false, {}},
    {"tool_shiner", {1.6f, 1.6f}, {0, -0.55f}, "sparkle", Color::hex(0xfff4c8), true, WashToolContact::Report::Shiner},
};

// A short puff each time a tool starts working: bubbles, water or sparkles.
void toolEffect(Ref<GameObject> tool, const ToolLook& look) {
  auto end = GameObject::create("Effect", tool);
  end->transform().setLocalPosition({look.workEnd.x, look.workEnd.y, 0});
  box(end, {0.5f, 0.5f}, true)->setEnabled(false);
  auto ps = end->addComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->rate = 36;
  ps->lifetime = 0.7f;
  ps->speed = 1.6f;
  ps->speedSpread = 0.6f;
  ps->size = 0.22f;
  ps->endSize = 1.8f;
  ps->shape = EmitterShape::Circle;
  ps->shapeRadius = 0.25f;
  if (*look.effectArt) ps->sprite = art(look.effectArt);
  ps->startColor = look.effectColor;
  ps->endColor = Color{1, 1, 1, 0};
  ps->sortingOrder = kToolOrder + 1;
}

// Waits in the tray below the screen until its button brings it up; then it is dragged over the
// vehicle and glides back when let go.
Ref<GameObject> washTool(size_t index, Ref<GameObject> tray) {
  const ToolLook& look = kTools[index];
  auto tool = sprite("Tools" + std::to_string(index), tray, look.art, {4.8f, -7.8f, 0}, look.size, kToolOrder);
  box(tool, look.size * 0.8f, true)->setEnabled(false);
  tool->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  tool->addComponent<Drag>()->isStop = true;  // until its button brings it up
  auto grow = tool->addComponent<ScaleHelper2>();
  grow->FinalScale = {1.08f, 1.08f, 1};
  grow->loopType = LoopType::PingPong;
  grow->time = 0.5f;
  grow->setEnabled(false);
  if (look.reports) tool->addComponent<WashToolContact>()->report = look.report;
  toolEffect(tool, look);
  return tool;
}

// ---------------------------------------------------------------- the roller

// A gantry with two brushes that bob while it runs; parked off to the left.
Ref<GameObject> washRoller() {
  auto rail = GameObject::create("RollerRail");
  rail->transform().setPosition({kCarX - 1, 0.4f, 0});
  auto roller = sprite("roller", rail, "wash_gantry", {-10, 0, 0}, {4.6f, 6.0f}, kRollerOrder);
  for (float x : {-1.1f, 1.1f}) {
    auto brush = sprite("Brush", roller, "wash_brush", {x, -0.4f, 0}, {1.1f, 3.9f}, kRollerOrder + 1);
    auto bob = brush->addComponent<MoveHelperGen>();
    bob->FinalScale = {x, -0.9f, 0};
    bob->loopType = LoopType::PingPong;
    bob->time = 0.3f;
    bob->setEnabled(false);
  }
  return roller;
}

// ---------------------------------------------------------------- the buttons

// Button k sits in the panel's row of its stage; its name is its tool's number.
struct ToolButton {
  size_t tool;
  int row;
};
const ToolButton kButtons[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 1}, {4, 2}, {6, 0}};

Ref<GameObject> toolButton(size_t k, Ref<GameObject> panel, Ref<WashingManager> manager) {
  const ToolButton& entry = kButtons[k];
  auto b = button(std::to_string(entry.tool), panel, "btn_tool", {0, 225.0f - 150.0f * float(entry.row)}, {140, 140},
                  bind(manager, &WashingManager::ShowTool));
  answerTouch(b);
  auto obj = b->gameObjectRef();
  image("Icon", obj, kTools[entry.tool].art, {0, 0}, {100, 100})->getComponent<Image>()->raycastTarget =
      false;
  pulse(obj, 1.12f, 0.3f);
  bool first = k == 0;  // the level starts with the shampoo
  obj->getComponent<HeartBeatAnimationEffect>()->setEnabled(first);
  obj->getComponent<Image>()->raycastTarget = first;
  auto waiting = createUIObject("NotYet", obj, {140, 140});
  waiting->addComponent<Image>("", Color{1, 1, 1, 0});
  auto answer = waiting->addComponent<NotYet>();
  answer->shaken = obj;
  answer->button = obj->getComponent<Image>();
  return obj;
}

Ref<GameObject> rollerButton(Ref<GameObject> ui, Ref<WashingManager> manager) {
  auto obj = image("RollerButton", ui, "btn_roller", {-470, -150}, {230, 230});
  obj->transform().setLocalScale({0.82f, 0.82f, 0.82f});
  auto hold = obj->addComponent<EventTrigger>();
  hold->down.push_back(bind(manager, &WashingManager::StartRoller));
  hold->up.push_back(bind(manager, &WashingManager::stopRoller));
  auto grow = obj->addComponent<ScaleHelper2>();
  grow->FinalScale = {0.92f, 0.92f, 0.92f};
  grow->loopType = LoopType::PingPong;
  grow->time = 0.6f;
  obj->setActive(false);
  return obj;
}

Ref<GameObject> doneButton(std::string name, Ref<GameObject> ui, std::function<void()> onClick) {
  auto b = button(std::move(name), ui, "btn_done", {330, 285}, {120, 120}, std::move(onClick));
  answerTouch(b);
  pulse(b->gameObjectRef(), 1.1f, 0.8f);
  b->gameObject().setActive(false);
  return b->gameObjectRef();
}

Ref<GameObject> levelupPop(Ref<GameObject> ui, Ref<WashingManager> manager) {
  auto panel = panelSheet(ui, "LevelupPop");
  answerTouch(button("Home", panel, "btn_home", {-220, -60}, {170, 170}, bind(manager, &WashingManager::Home)));
  answerTouch(button("Replay", panel, "btn_retry", {0, -60}, {170, 170}, bind(manager, &WashingManager::Replay)));
  auto next = button("NextLevel", panel, "btn_next", {220, -60}, {190, 190}, bind(manager, &WashingManager::NextLevel));
  answerTouch(next);
  pulse(next->gameObjectRef());
  return panel;
}

// ---------------------------------------------------------------- the scene

void buildWashingLevel() {
  auto camera = mainCamera(Color::hex(0xbfe6ff));
  background("bg_wash_bay", camera);
  auto sounds = soundManager();
  settingsLoader(sounds);
  auto ui = canvas("Canvas");
  pauseMenu(ui);

  auto manager = GameObject::create("WashingManager")->addComponent<WashingManager>();
  auto carrier = GameObject::create("CarCarrier");
  for (size_t slot = 0; slot < kSlotVehicle.size(); ++slot) manager->Cars.push_back(washVehicle(slot, carrier));
  auto dull = sprite("DummyCollider", carrier, "dull_spots", {kCarX - 0.4f, kCarY + 1.1f, 0}, {4.6f, 1.8f}, kMarkOrder);
  box(dull, {4.6f, 1.8f}, false);
  dull->setActive(false);
  manager->DummyCollider = dull;

  auto tray = GameObject::create("ToolTray");
  for (size_t i = 0; i < std::size(kTools); ++i) manager->Tools.push_back(washTool(i, tray));
  manager->roller = washRoller();

  auto panel = createUIObject("ToolButtons", ui, {160, 620}, {560, -10});
  manager->RightPos = createUIObject("RightPos", ui, {10, 10}, {560, -10});
  for (size_t k = 0; k < std::size(kButtons); ++k) manager->buttons.push_back(toolButton(k, panel, manager));
  manager->RollerButton = rollerButton(ui, manager);
  manager->done = doneButton("done", ui, bind(manager, &WashingManager::done1));
  manager->doneBtn2 = doneButton("doneBtn2", ui, bind(manager, &WashingManager::done1));
  manager->done3 = doneButton("done3", ui, bind(manager, &WashingManager::LevelUPfunc));
  auto bar = meter("StatusSlider", ui, {0, 290}, {420, 34});
  bar->gameObject().setActive(false);
  manager->StatusSlider = bar;
  manager->FullScreenEffect = confetti("FullScreenEffect", {}, {0, -5.5f, 0});
  manager->FullScreenEffect->gameObject().setActive(false);
  manager->LevelupPop = levelupPop(ui, manager);
}

}  // namespace

void registerWashingLevelScene() { SceneManager::registerScene("WashingLevel", buildWashingLevel); }
