// The workshop bays. Each shows the vehicle the child chose on a lift in a garage of its own colours:
// holding the lift button raises it, then the x-ray slides in and the tool bar on the right leads
// from stage to stage. Home goes back to the vehicle choice, next leads the vehicle on.
#include <algorithm>
#include <string>
#include <vector>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/ScaleHelper2.h"
#include "platform/core/Bind.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "scenes/VehicleArt.h"
#include "scenes/WorkshopKit.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace scenes {
namespace {

namespace order = workshop_order;

struct Theme {
  const char* scene;
  Color wall, floor, trim;
  float liftedY;  // the vehicle's local height on the raised lift
};

// A colour per bay, after the vehicle that has it: the mixer's orange, the dump truck's yellow,
// the tanker's blue, the builder's purple, the fire engine's red.
const Theme kThemes[] = {
    {"Cem2", Color::hex(0xffe0b8), Color::hex(0xffd08a), Color::hex(0xff8a1c), 0.7f},
    {"Dump2", Color::hex(0xfff2b0), Color::hex(0xffe36b), Color::hex(0xf2b705), 0.74f},
    {"Oil2", Color::hex(0xd8ecff), Color::hex(0xa9d2f5), Color::hex(0x2f7fd8), 0.6f},
    {"Builder2", Color::hex(0xeadcff), Color::hex(0xcdb5f5), Color::hex(0x8a4fd8), 0.7f},
    {"Fire2", Color::hex(0xffd8d2), Color::hex(0xf5b0a5), Color::hex(0xe53a2a), 0.7f},
};

// The lift: held for kLiftFrames frames it climbs from its start to its top. The vehicle stands in
// a holder scaled kHolderScale, so its per-frame rise is visible; the platform's holder is scaled so
// that the platform rises with the wheels.
constexpr int kLiftFrames = 360;
constexpr float kHolderScale = 1.5f;
constexpr float kVehicleScale = 1.35f / kHolderScale;
constexpr float kVehicleStep = 0.0005f, kBaseStep = 0.07f;
constexpr float kBaseUnit = kHolderScale * kVehicleStep / kBaseStep;  // world units per platform unit
constexpr float kBaseTop = -90;
constexpr float kWheelBottom = -1.45f;     // below the vehicle's centre when raised
constexpr Vec2 kPlatformSize{5.4f, 4.2f};  // world units: the platform on top, its post below
constexpr float kFloorY = kWheelBottom - kLiftFrames * kVehicleStep * kHolderScale;

// Where the soap, water and dust spots sit on every vehicle, in its body's units.
constexpr Vec2 kSpotPlaces[] = {{-1.6f, 0.3f}, {-0.9f, 0.9f}, {-0.2f, 0.4f}, {0.5f, 1.1f},  {1.2f, 0.5f},
                                {1.7f, 1.2f},  {-1.3f, 1.5f}, {0.1f, 1.5f},  {0.9f, -0.1f}, {-0.5f, -0.2f}};

const Theme& themeOf(std::string_view scene) {
  for (const Theme& t : kThemes)
    if (scene == t.scene) return t;
  return kThemes[0];
}

// The vehicle the builder lays out the chosen vehicle's own pieces for (its parts panel, outlines);
// the controller falls back to vehicle 0 the same way.
int chosenVehicle() {
  int truck = PlayerPrefs::getInt("TruckNumber");
  return truck >= 0 && truck < kVehicleCount ? truck : 0;
}

// ---------------------------------------------------------------- the garage

void garage(const Theme& t) {
  auto wall = sprite("Wall", {}, "workshop_wall", {0, 0, 5}, {17.8f, 10}, -100);
  wall->getComponent<SpriteRenderer>()->setColor(t.wall);
  auto stripe = sprite("Trim", {}, "workshop_trim", {0, kFloorY + 0.25f, 4}, {17.8f, 0.5f}, -95);
  stripe->getComponent<SpriteRenderer>()->setColor(t.trim);
  auto floor = GameObject::create("Floor");
  constexpr float kTile = 1.6f;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 12; ++col) {
      auto tile = sprite("Tile", floor, "workshop_floor_tile",
                         {-8.8f + kTile * float(col), kFloorY - 0.8f - kTile * float(row), 4}, {kTile, kTile}, -90);
      if ((row + col) % 2) tile->getComponent<SpriteRenderer>()->setColor(t.floor);
    }
  sprite("ToolWall", {}, "workshop_tool_wall", {-5.2f, 2.1f, 4}, {5.2f, 3.2f}, -80);
  for (float x : {-1.6f, 3.6f}) sprite("Lamp", {}, "workshop_lamp", {x, 4.05f, 4}, {1.9f, 2.2f}, -70);
}

// ---------------------------------------------------------------- vehicles

Ref<GameObject> spotSet(std::string name, Ref<GameObject> body, std::string_view art, const char* tag, float size) {
  auto set = GameObject::create(std::move(name), body);
  for (size_t i = 0; i < std::size(kSpotPlaces); ++i) {
    Vec2 at = kSpotPlaces[i];
    auto spot = sprite("Spot" + std::to_string(i), set, art, {at.x, at.y, 0}, {size, size}, order::kSpots);
    spot->tag = tag;
    spot->getComponent<SpriteRenderer>()->setEnabled(false);
    auto circle = spot->addComponent<CircleCollider2D>();
    circle->setRadius(size / 2);
    circle->setTrigger(true);
    circle->setEnabled(false);
  }
  return set;
}

// A vehicle laid out as the workshop expects it (see AssemblyManagerNew): body with wheels, art,
// spot sets, outlines, shadow and hint marks; then its air and fuel points.
Ref<GameObject> workshopVehicle(int index, Ref<GameObject> holder, float startY) {
  const std::vector<VehiclePart>& parts = vehicleParts(index);
  auto car = GameObject::create(index == 5 ? "Tracter" : "Cars" + std::to_string(index), holder);
  car->transform().setLocalPosition({0, startY, 0});
  car->transform().setLocalScale({kVehicleScale, kVehicleScale, 1});
  auto hull = car->addComponent<BoxCollider2D>();
  hull->setSize({4.2f, 2.6f});
  hull->setOffset({0, 0.4f});
  hull->setTrigger(true);
  hull->setEnabled(false);

  auto body = GameObject::create("Body", car);
  auto wheel = [&](const char* name, size_t part) {
    const VehiclePart& p = parts[part];
    auto w = sprite(name, body, p.art, {p.offset.x, p.offset.y, 0}, p.size, order::kVehicle + p.order);
    w->tag = "wheel";
    auto rim = w->addComponent<CircleCollider2D>();
    rim->setRadius(p.size.x / 2);
    rim->setTrigger(true);
  };
  wheel("FrontWheel", kFrontWheelPart);
  wheel("RearWheel", kRearWheelPart);
  auto art = GameObject::create("Art", body);
  for (size_t n = 0; n < parts.size(); ++n) {
    if (n == kFrontWheelPart || n == kRearWheelPart) continue;
    const VehiclePart& p = parts[n];
    sprite(p.art, art, p.art, {p.offset.x, p.offset.y, 0}, p.size, order::kVehicle + p.order);
  }
  spotSet("SoapSpots", body, "spot_foam", "soapBubble", 0.75f);
  auto drops = spotSet("WaterDrops", body, "spot_water", "WaterBubble", 0.45f);
  drops->setActive(false);
  auto dust = GameObject::create("Dust", body);
  for (size_t i = 0; i < std::size(kSpotPlaces); i += 2)
    sprite("Dust", dust, "spot_dust", {kSpotPlaces[i].x, kSpotPlaces[i].y, 0}, {1.1f, 0.8f}, order::kSpots - 1);
  // Glowing outlines of the parts, lit one at a time from the parts panel.
  auto outlines = GameObject::create("Outlines", body);
  for (size_t n = 0; n < parts.size(); ++n) {
    const VehiclePart& p = parts[n];
    auto o = sprite("ShaddedParts" + std::to_string(n), outlines, p.art, {p.offset.x, p.offset.y, 0}, p.size * 1.08f,
                    order::kSpots - 2);
    o->getComponent<SpriteRenderer>()->setColor({1, 0.95f, 0.4f, 0.75f});
    o->setActive(false);
  }
  sprite("Shadow", body, "workshop_shadow", {0, -1.1f, 0}, {4.6f, 0.5f}, order::kVehicle - 1);
  auto marks = GameObject::create("HintMarks", body);
  for (int i = 0; i < 2; ++i) {
    auto mark = GameObject::create("Mark" + std::to_string(i), marks);
    mark->transform().setLocalPosition({-0.8f + 1.6f * float(i), 1.0f, 0});
    sprite("Ring", mark, "hint_ring", {}, {0.9f, 0.9f}, order::kHand - 1)->setActive(false);
  }
  const VehiclePart& front = parts[kFrontWheelPart];
  GameObject::create("AirFillPos", car)->transform().setLocalPosition({front.offset.x, front.offset.y, 0});
  GameObject::create("petrolPos", car)->transform().setLocalPosition({0.2f, 0.2f, 0});
  car->setActive(false);
  return car;
}

// On the wall: a photo of each vehicle as the child built it; the chosen one hangs there.
Ref<GameObject> assembledPhoto(int index, bool chosen) {
  static const char* const kPictures[kVehicleCount] = {"truck_mixer_full", "truck_dump_full",    "truck_fire_full",
                                                       "truck_oil_full",   "truck_builder_full", "truck_tractor_full"};
  auto photo =
      sprite("AssembledTruck" + std::to_string(index), {}, "workshop_photo_frame", {2.2f, 2.9f, 3}, {2.4f, 1.7f}, -60);
  sprite("Picture", photo, kPictures[index], {0, -0.05f, 0}, {1.9f, 1.2f}, -59);
  secondPassFoam(photo);
  GameObject::create("Pin", photo);
  photo->setActive(chosen);
  return photo;
}

// ---------------------------------------------------------------- the lift page

Ref<GameObject> holdButton(std::string name, Ref<GameObject> ui, std::string_view art, Vec2 at, float size,
                           std::function<void()> down, std::function<void()> up) {
  auto b = image(std::move(name), ui, art, at, {size, size});
  auto trigger = b->addComponent<EventTrigger>();
  trigger->down.push_back([] { SoundManager::Instance->TouchSound->play(); });
  trigger->down.push_back(std::move(down));
  trigger->up.push_back(std::move(up));
  auto beat = b->addComponent<ScaleHelper2>();
  beat->FinalScale = {1.12f, 1.12f, 1};
  beat->loopType = LoopType::PingPong;
  beat->time = 0.6f;
  return b;
}

void liftPage(Ref<AssemblyManagerNew> m, Ref<GameObject> ui) {
  float startUnits = kBaseTop - kBaseStep * kLiftFrames;
  auto holder = createUIObject("Lift", ui, {10, 10}, {0, (kWheelBottom - kBaseTop * kBaseUnit) / kCanvasUnit});
  float k = kBaseUnit / kCanvasUnit;
  holder->transform().setLocalScale({k, k, 1});
  auto base = image("Base", holder, "workshop_lift", {0, startUnits}, kPlatformSize * (1 / kBaseUnit));
  base->getComponent<RectTransform>()->pivot = {0.5f, 1};
  base->getComponent<Image>()->raycastTarget = false;
  m->Base = base;
  m->BaseButton = holdButton("BaseButton", ui, "btn_lift", kHoldButtonAt, 170, bind(m, &AssemblyManagerNew::BaseUp),
                             bind(m, &AssemblyManagerNew::BaseDown));

  // The parts panel: pressing a part lights its outline on the vehicle.
  auto panel = image("PartsPanel", ui, "workshop_panel", {-560, -30}, {150, 450});
  auto view = createUIObject("PartsScrollers", panel, {140, 420});
  view->getComponent<RectTransform>()->clipsChildren = true;
  const std::vector<VehiclePart>& parts = vehicleParts(chosenVehicle());
  auto content = createUIObject("Content", view, {140, 130 * float(parts.size())});
  content->transform().setLocalPosition({0, 210 - 65 * float(parts.size())});
  for (size_t n = 0; n < parts.size(); ++n) {
    auto item = image(std::to_string(n), content, parts[n].art, {0, 65 * float(parts.size()) - 65 - 130 * float(n)},
                      {110, 110});
    auto press = item->addComponent<EventTrigger>();
    press->down.push_back([item] {
      SoundManager::Instance->TouchSound->play();
      Tween::punchScale(item, {0.2f, 0.2f, 0}).time(0.4f);
    });
    press->down.push_back(bind(m, &AssemblyManagerNew::HighLightPart, int(n)));
    press->up.push_back(bind(m, &AssemblyManagerNew::HidePart));
  }
  auto scroll = view->addComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  m->PartsScrollers = scroll;
}

// ---------------------------------------------------------------- the frame

// The tool bar on the right: nine slots in a scroll view, slot 0 at the top and open.
void toolBar(Ref<AssemblyManagerNew> m, Ref<GameObject> ui) {
  static const char* const kIcons[] = {"tool_blower",   "tool_soap",       "tool_water_gun",
                                       "tool_cloth",    "workshop_mirror", "tool_polisher",
                                       "tool_air_pump", "tool_fuel_pump",  "tool_paint_roller"};
  auto bar = image("ToolBar", ui, "workshop_panel", {545, -20}, {140, 500});
  auto view = createUIObject("ToolScroller", bar, {130, 480});
  view->getComponent<RectTransform>()->clipsChildren = true;
  constexpr float kPitch = 122;
  float height = kPitch * float(std::size(kIcons)) + 8;
  auto content = createUIObject("Content", view, {130, height});
  content->transform().setLocalPosition({0, 240 - height / 2});
  for (size_t k = 0; k < std::size(kIcons); ++k) {
    auto slot = button("ToolButtons" + std::to_string(k), content, "tool_slot",
                       {0, height / 2 - 65 - kPitch * float(k)}, {112, 112}, {});
    answerTouch(slot);
    auto icon = image("Icon", slot->gameObjectRef(), kIcons[k], {0, 0}, {84, 84});
    icon->getComponent<Image>()->raycastTarget = false;
    pulse(slot->gameObjectRef(), 1.1f, 0.5f);
    bool open = k == 0;
    slot->gameObject().getComponent<Image>()->raycastTarget = open;
    slot->gameObject().getComponent<HeartBeatAnimationEffect>()->setEnabled(open);
    m->ToolButtons.push_back(slot->gameObjectRef());
  }
  // What each slot starts: the stage whose end opens the next slot.
  auto& b0 = *m->ToolButtons[0]->getComponent<Button>();
  b0.onClick.push_back(bind(m, &AssemblyManagerNew::ShowBlorTool));
  m->ToolButtons[1]->getComponent<Button>()->onClick.push_back(bind(m, &AssemblyManagerNew::skip));
  // The dents are called in once: a second press would bring the machine back over painted dents.
  m->ToolButtons[8]->getComponent<Button>()->onClick.push_back([m] {
    m->ToolButtons[8]->getComponent<Image>()->raycastTarget = false;
    m->ShowDentMMMM();
  });
  m->ToolButtons[2]->getComponent<Button>()->onClick.push_back(bind(m, &AssemblyManagerNew::StartShower));
  m->ToolButtons[3]->getComponent<Button>()->onClick.push_back(bind(m, &AssemblyManagerNew::StartTowel));
  m->ToolButtons[4]->getComponent<Button>()->onClick.push_back(bind(m, &AssemblyManagerNew::ShowMirrorCloth));

  auto track = image("sb2", ui, "workshop_scroll_track", {628, -20}, {22, 480});
  auto knob = image("Handle", track, "workshop_scroll_knob", {0, 0}, {22, 120});
  knob->getComponent<Image>()->raycastTarget = false;
  auto sb = track->addComponent<Scrollbar>();
  sb->direction = Direction::BottomToTop;
  sb->handleRect = knob;
  sb->setSize(480 / height);
  sb->setValue(1);
  auto scroll = view->addComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->verticalScrollbar = sb;
  m->sb2 = sb;
}

// Where "next" leads: from the mixer's bay a vehicle with a bay of its own goes there; everything
// else goes on to the driver choice.
std::function<void()> nextStep(Ref<AssemblyManagerNew> m, std::string_view scene) {
  static const char* const kBays[kVehicleCount] = {nullptr, "Dump2", "Fire2", "Oil2", "Builder2", nullptr};
  const char* bay = kBays[chosenVehicle()];
  if (scene == "Cem2" && bay) return bind(m, &AssemblyManagerNew::Load3rdPart, std::string(bay));
  return bind(m, &AssemblyManagerNew::LoadNextLevel);
}

void navigation(Ref<AssemblyManagerNew> m, Ref<GameObject> ui, std::string_view scene) {
  answerTouch(button("Home", ui, "btn_home", {-570, 290}, {110, 110}, bind(m, &AssemblyManagerNew::Home)));
  answerTouch(button("replay", ui, "btn_retry", {-440, 290}, {110, 110}, bind(m, &AssemblyManagerNew::replay)));
  answerTouch(button("Next", ui, "btn_next", {-310, 290}, {110, 110}, nextStep(m, scene)));
}

// The hint hand starts beside the lift button, pointing at it from the right: the canvas draws over
// the world, so a hand on the button would hide under it. It pokes along its finger.
Ref<GameObject> hintHand() {
  auto hand = GameObject::create("PingPongHand");
  hand->transform().setPosition({-3.58f, 0, 0});
  hand->transform().setLocalEulerAngles({0, 0, 70});
  auto picture = sprite("Hand", hand, "hint_hand", {}, {1.1f, 1.35f}, order::kHand);
  picture->addComponent<Animator>()->clip = {
      "Poke",
      {{"", AnimatedProperty::Position, {{0, {0, 0, 0}}, {0.4f, {-0.13f, 0.24f, 0}}, {0.8f, {0, 0, 0}}}}},
      true};
  return hand;
}

void buildWorkshop(std::string_view scene) {
  const Theme& theme = themeOf(scene);
  mainCamera(theme.wall);
  garage(theme);
  auto sounds = soundManager();
  settingsLoader(sounds);
  auto m = GameObject::create("AssemblyManagerNew")->addComponent<AssemblyManagerNew>();

  auto holder = GameObject::create("CarsParent");
  holder->transform().setLocalPosition({0, -kHolderScale * theme.liftedY, 0});
  holder->transform().setLocalScale({kHolderScale, kHolderScale, 1});
  float startY = theme.liftedY - kVehicleStep * kLiftFrames;
  for (int i = 0; i < kVehicleCount; ++i) m->Cars.push_back(workshopVehicle(i, holder, startY));
  int chosen = chosenVehicle();
  for (size_t n = 0; n < m->Cars[size_t(chosen)]->child(0)->child(6)->childCount(); ++n)
    m->ShaddedParts.push_back(m->Cars[size_t(chosen)]->child(0)->child(6)->child(n));
  for (int i = 0; i < kVehicleCount; ++i) m->AssembledTruck.push_back(assembledPhoto(i, i == chosen));

  m->Part1 = GameObject::create("Part1");
  m->Part2 = GameObject::create("Part2");
  m->PingPongHand = hintHand();
  m->PartEffect = sparkle("PartEffect", {}, {});
  m->FullScreenParti = confetti("FullScreenParti", {}, {0, 5.5f, 0});
  m->FullScreenParti->transform().setLocalEulerAngles({0, 0, 180});

  auto ui = canvas("CameraCanvas");
  m->CameraCanvas = ui;
  liftPage(m, ui);
  washingPieces(*m, ui);
  repairPieces(*m, ui);
  servicePieces(*m, ui);
  decorationPieces(*m, ui);
  m->Part2->setActive(false);
  toolBar(m, ui);
  serviceSlots(*m);
  navigation(m, ui, scene);
  m->StatusSlider = slider("StatusSlider", ui, {0, 300}, {420, 34}, {});
  m->StatusSlider->gameObject().getComponent<Image>()->raycastTarget = false;
  m->StatusSlider->gameObject().setActive(false);
  auto black = createUIObject("BlackLayer", ui, {1280, 720});
  black->addComponent<Image>("", Color{0, 0, 0, 0})->raycastTarget = false;
  m->BlackLayer = black;
}

}  // namespace
}  // namespace scenes

void registerWorkshopScenes() {
  for (const scenes::Theme& t : scenes::kThemes) {
    std::string name = t.scene;
    pf::SceneManager::registerScene(name, [name] { scenes::buildWorkshop(name); });
  }
}
