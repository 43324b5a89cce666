#include "scenes/DecorationKit.h"

#include <string>

#include "driving/StartPoint.h"
#include "levels/CarSelection.h"
#include "levels/DecoManager.h"
#include "levels/Drag.h"
#include "levels/PaintContact.h"
#include "platform/core/Bind.h"
#include "platform/kit/CameraFollow.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/RewardLocks.h"
#include "scenes/Vehicles.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace scenes {
namespace {

// The booth view: the camera close on the vehicle standing at the level start.
constexpr Vec3 kBoothView{0.9f, 1.75f, -10};
constexpr float kBoothZoom = 3.4f;
constexpr float kRaceZoom = 6.4f;  // the race's view; the camera's backgrounds grow to fill it

// Drawing orders over the vehicle's own pictures (0 to 6): the paint, the stickers, the cursor.
constexpr int kBoothOrder = -5;
constexpr int kLowerPaintOrder = 7;
constexpr int kUpperPaintOrder = 8;
constexpr int kStickerOrder = 9;
constexpr int kToolOrder = 30;
constexpr int kPanelOrder = 300;  // the track selection covers the whole level

constexpr float kStickerSize = 0.7f;

// The painted panels of the builder's truck, in its pictures' units (1/100 of a world unit, y
// down): the cab, and the rail under the load.
struct PaintArea {
  float left, top, right, bottom;
  int columns, rows;
};
constexpr PaintArea kPaintAreas[] = {{58, -132, 200, 24, 5, 6}, {-198, -16, 18, 8, 10, 1}};
// Where the paint pictures sit on the body, and their size.
constexpr Vec3 kPaintAt{0, 0.55f, 0};
constexpr Vec2 kPaintSize{4.04f, 1.66f};

const Color kColors[] = {Color::hex(0xe8423f), Color::hex(0xff9d1a), Color::hex(0xffd23c), Color::hex(0x4caf50),
                         Color::hex(0x3d8bff), Color::hex(0x9552d9), Color::hex(0xff6fae), Color::hex(0xffffff)};
// Each texture with the swatch that chooses it.
const char* const kTextures[] = {"stripes", "dots", "stars", "flames", "checks"};
const char* const kStickerPages[2][4] = {{"sticker_star", "sticker_heart", "sticker_flower", "sticker_smile"},
                                         {"sticker_bolt", "sticker_paw", "sticker_sun", "sticker_rainbow"}};
const char* const kWheelLooks[] = {"wheel_gold", "wheel_flower", "wheel_sport"};
const char* const kTracks[] = {"track_bricks", "track_cliff", "track_rocket"};

Ref<GameObject> uiHolder(std::string name, Ref<GameObject> parent, Vec2 at = {}) {
  return createUIObject(std::move(name), parent, {1, 1}, at);
}

Ref<Button> touchButton(std::string name, Ref<GameObject> parent, std::string_view artName, Vec2 at, Vec2 size,
                        std::function<void()> onClick) {
  auto b = button(std::move(name), parent, artName, at, size, std::move(onClick));
  answerTouch(b);
  return b;
}

// A tool the child drags over the vehicle; `wheelItem` reports wheels instead of paint masks.
Ref<GameObject> dragTool(std::string name, Ref<GameObject> parent, std::string_view artName, Vec3 at, Vec2 size,
                         bool wheelItem) {
  auto tool = sprite(std::move(name), parent, artName, at, size, kToolOrder);
  auto box = tool->addComponent<BoxCollider2D>();
  box->setSize({size.x * 0.8f, size.y * 0.8f});
  box->setTrigger(true);
  tool->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  tool->addComponent<Drag>();
  tool->addComponent<PaintContact>()->wheelItem = wheelItem;
  pulse(tool, 1.06f, 0.6f);
  return tool;
}

// The slot-0 vehicle as the booth shows it: standing still until the race, its wheels tagged for
// the wheel looks, and a paint holder last on its body (an upper layer drawn inside the enabled
// masks, the committed lower layer under it; stickers join them), the driver in front of all.
Template boothVehicle(int vehicle) {
  Template car = vehicleTemplate(vehicle);
  return Template{
      car.name, [car] {
        Ref<GameObject> root = car.build();
        Ref<GameObject> body = root->child(0);
        body->getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
        root->child(1)->tag = "Wheel";
        root->child(2)->tag = "Wheel";
        auto holder = GameObject::create("Paint", body);
        auto upper = sprite("ColorUpperlayer", holder, "paint_builder_plain", kPaintAt, kPaintSize, kUpperPaintOrder);
        upper->getComponent<SpriteRenderer>()->maskInteraction = MaskInteraction::VisibleInsideMask;
        auto lower = sprite("ColorLowerlayer", upper, "paint_builder_plain", {}, kPaintSize, kLowerPaintOrder);
        lower->getComponent<SpriteRenderer>()->setEnabled(false);
        raiseDriver(body, kStickerOrder + 1);  // the paint covers the cab, the driver sits in front
        return root;
      }};
}

// One mask per cell of the painted panels, over the vehicle standing at `at`.
Ref<GameObject> paintMasks(Vec3 at) {
  auto group = GameObject::create("masksParent0");
  group->transform().setPosition(at);
  for (const PaintArea& a : kPaintAreas) {
    float w = (a.right - a.left) / float(a.columns) / 100, h = (a.bottom - a.top) / float(a.rows) / 100;
    for (int row = 0; row < a.rows; ++row)
      for (int col = 0; col < a.columns; ++col) {
        auto mask = GameObject::create("ColorMask", group);
        mask->tag = "ColorMask";
        mask->layer = Layers::IgnoreRaycast;
        mask->transform().setLocalPosition(
            {a.left / 100 + w * (float(col) + 0.5f), -(a.top / 100 + h * (float(row) + 0.5f)), 0});
        mask->addComponent<SpriteMask>(art("paint_blob"), Vec2{w * 1.7f, h * 1.7f})->setEnabled(false);
        auto box = mask->addComponent<BoxCollider2D>();
        box->setSize({w, h});
        box->setTrigger(true);
      }
  }
  return group;
}

void cheers(Ref<GameObject> soundObj) {
  auto sounds = soundObj->getComponent<SoundManager>();
  for (const char* clip : {"completion", "tool_done", "balloon"})
    sounds->RandomSounds.push_back(audio("RandomSounds" + std::to_string(sounds->RandomSounds.size()), soundObj, clip));
}

// The booth around the vehicle and the painting step: colours on the left; once one is chosen the
// done button with the paint looks and texture swatches (its children) and the tools.
void paintStep(DecoManager& manager, Ref<GameObject> ui, Ref<GameObject> world, Vec3 carAt) {
  Ref<DecoManager> self(&manager);
  sprite("PaintBooth", world, "bg_paint_booth", {kBoothView.x, kBoothView.y, 0},
         {kBoothZoom * 2 * 16 / 9, kBoothZoom * 2}, kBoothOrder);

  auto deco = uiHolder("DecoPanel", ui);
  deco->setActive(false);
  manager.DecoItems.push_back(deco);
  touchButton("Home", deco, "btn_home", {-440, 290}, {110, 110}, bind(self, &DecoManager::Home));
  touchButton("Back", deco, "btn_back", {-320, 290}, {110, 110}, bind(self, &DecoManager::Back));

  auto grid = uiHolder("colorgrid", deco);
  grid->setActive(false);
  manager.colorgrid = grid;
  image("ColorPanel", grid, "panel", {-515, -15}, {250, 480});
  manager.Border = image("Border", grid, "paint_ring", {-570, 150}, {124, 124});
  manager.Border->getComponent<Image>()->raycastTarget = false;
  for (int i = 0; i < 8; ++i) {
    Vec2 at{i % 2 ? -460.0f : -570.0f, 150.0f - 110.0f * float(i / 2)};
    auto swatch = touchButton("Color" + std::to_string(i), grid, "paint_swatch", at, {100, 100},
                              bind(self, &DecoManager::selectColor));
    swatch->gameObject().getComponent<Image>()->setColor(kColors[i]);
    pulse(swatch->gameObjectRef(), 1.06f, 0.3f * float(i));
  }
  manager.Border->setSiblingIndex(int(grid->childCount()));

  auto done = touchButton("done1", deco, "btn_done", {560, -170}, {140, 140}, bind(self, &DecoManager::ColorDoneFunc));
  manager.done1 = done->gameObjectRef();
  manager.done1->setActive(false);
  pulse(manager.done1, 1.08f, 1.5f);
  auto looks = uiHolder("Looks", manager.done1, {-560, 170});
  touchButton("Plain", looks, "btn_brush", {560, 230}, {110, 110}, bind(self, &DecoManager::changeToColor));
  touchButton("Spray", looks, "btn_spray", {560, 115}, {110, 110}, bind(self, &DecoManager::changeToSpray));
  touchButton("Glitter", looks, "btn_glitter", {560, 0}, {110, 110}, bind(self, &DecoManager::changeToTexture));
  for (int i = 0; i < int(std::size(kTextures)); ++i)
    touchButton(std::to_string(i), looks, std::string("swatch_") + kTextures[i], {-160.0f + 120 * float(i), 290},
                {104, 104}, bind(self, &DecoManager::selectTexture));

  // Tools wait below the view until a colour calls them to their places.
  for (auto [name, artName, at] : {std::tuple{"PaintBrush", "tool_brush", Vec3{3.7f, 3.2f, 0}},
                                   std::tuple{"SprayCan", "tool_spray_can", Vec3{3.7f, 1.2f, 0}}}) {
    auto place = GameObject::create(std::string(name) + "Place", world);
    place->transform().setPosition(at);
    auto tool = dragTool(name, place, artName, {0, -9, 0}, {1.1f, 1.5f}, false);
    manager.Tools.push_back(tool);
  }
  auto mist = sparkle("SprayMist", manager.Tools[1], {0.3f, 0.6f, 0});
  mist->sortingOrder = kToolOrder + 1;
  manager.sprayParticles = {mist};
  auto texturePlace = GameObject::create("TexturePlace", world);
  texturePlace->transform().setPosition({-0.33f, 0.65f, 0});
  manager.TextureTool = dragTool("TextureTool", texturePlace, "tool_roller", {5.67f, -5, 0}, {1.1f, 1.5f}, false);

  manager.PlainColor = {art("paint_builder_plain")};
  manager.sprayColor = {art("paint_builder_spray")};
  manager.TextureColor = {art("paint_builder_glitter")};
  for (const char* t : kTextures) manager.Textures1.push_back(art(std::string("paint_builder_") + t));
  manager.masksParent = {paintMasks(carAt)};
  manager.masksParent[0]->setParent(world);
}

// The wheel looks the child drops on the wheels.
void wheelLooks(DecoManager& manager, Ref<GameObject> world) {
  auto tray = GameObject::create("WheelLooks", world);
  for (int i = 0; i < int(std::size(kWheelLooks)); ++i) {
    dragTool("WheelItem" + std::to_string(i), tray, kWheelLooks[i], {-2.4f + 1.3f * float(i), -0.75f, 0}, {1.0f, 1.0f},
             true);
  }
  manager.HitEffect = sparkle("HitEffect", {}, {});
  manager.HitEffect->sortingOrder = kToolOrder + 2;
}

// The sticker step: two pages with arrows between them, the vehicle as the place to stick on, and
// the race button. The arrows are the page buttons as well, so the page in view is the one chosen.
void stickerStep(DecoManager& manager, Ref<GameObject> ui, Ref<GameObject> world) {
  Ref<DecoManager> self(&manager);
  auto panel = uiHolder("Buttons", ui);
  panel->setActive(false);
  manager.Buttons = panel;
  auto place = createUIObject("StickArea", panel, {445, 280}, {-95, -30});
  place->addComponent<Image>("", Color{1, 1, 1, 0});
  auto stick = place->addComponent<Button>();
  stick->onClick.push_back(bind(self, &DecoManager::Past));
  // With no sticker picked yet the page in view bounces, to say where they come from.
  stick->onClick.push_back([self] {
    if (self->Drag->name != "Drag2") return;
    SoundManager::Instance->TouchSound->play();
    Tween::punchScale(self->DecoGrid.at(size_t(self->GridCounter)), {0.12f, 0.12f, 0}).time(0.4f);
  });

  // Named "Drag2" it places nothing; picking a sticker names it and gives it the sticker.
  auto cursor = GameObject::create("Drag2", world);
  cursor->addComponent<SpriteRenderer>("", Vec2{kStickerSize, kStickerSize}, Color::white(), kToolOrder + 5);
  cursor->layer = Layers::IgnoreRaycast;
  auto box = cursor->addComponent<BoxCollider2D>();
  box->setSize({kStickerSize, kStickerSize});
  box->setTrigger(true);
  box->setEnabled(false);
  manager.Drag = cursor;

  manager.pos = uiHolder("pos", panel, {470, 150});
  for (int page = 0; page < 2; ++page) {
    auto sheet =
        image("DecoGrid" + std::to_string(page), panel, "panel", {page ? 470.0f - 1500 : 470.0f, 150}, {300, 300});
    for (int i = 0; i < 4; ++i) {
      std::string artName = kStickerPages[page][i];
      touchButton(artName, sheet, artName, {i % 2 ? 70.0f : -70.0f, i < 2 ? 70.0f : -70.0f}, {120, 120},
                  [cursor, artName] {
                    cursor->name = "Drag";
                    cursor->getComponent<SpriteRenderer>()->sprite = art(artName);
                  });
    }
    sheet->setActive(page != 0);
    manager.DecoGrid.push_back(sheet);
  }
  auto left = touchButton("0", panel, "btn_arrow_left", {385, -60}, {110, 110}, bind(self, &DecoManager::showDecoGrid));
  left->onClick.push_back(bind(self, &DecoManager::Left));
  auto right =
      touchButton("1", panel, "btn_arrow_right", {555, -60}, {110, 110}, bind(self, &DecoManager::showDecoGrid));
  right->onClick.push_back(bind(self, &DecoManager::Right));
  auto race =
      touchButton("RaceSlection", panel, "btn_race", {470, -210}, {150, 150}, bind(self, &DecoManager::RaceSlection));
  pulse(race->gameObjectRef(), 1.1f, 0.6f);

  manager.StampTemplate =
      Template{"Stamp", [] {
                 auto s = GameObject::create("Stamp");
                 s->addComponent<SpriteRenderer>("", Vec2{kStickerSize, kStickerSize}, Color::white(), kStickerOrder);
                 return s;
               }};
}

// The track selection: a backdrop over the whole level, three tracks and the way home. Its
// pictures are world sprites on the canvas, so the track press effect shows above them.
void trackSelection(DecoManager& manager, Ref<GameObject> ui) {
  auto panel = uiHolder("selection", ui);
  panel->setActive(false);
  manager.selection = panel;
  sprite("SelectionBackdrop", panel, "bg_track_select", {}, {1280, 720}, kPanelOrder);
  auto effect = sparkle("TrackHit", panel, {0, 0, 0});
  effect->sortingOrder = kPanelOrder + 20;
  for (int i = 0; i < 3; ++i) {
    auto track =
        sprite(std::to_string(i), panel, kTracks[i], {-400.0f + 400 * float(i), -10, 0}, {340, 240}, kPanelOrder + 10);
    auto box = track->addComponent<BoxCollider2D>();
    box->setSize({340, 240});
    box->setTrigger(true);
    track->addComponent<CarSelection>()->HitEffect = effect;
  }
  Ref<CarSelection> track = panel->findChild("0")->getComponent<CarSelection>();
  touchButton("SelectionHome", panel, "btn_home", {-560, 280}, {110, 110}, bind(track, &CarSelection::Home));
}

// Both chains end in the race: its controls, coins and level pieces wait for the race to start.
void raceHandOver(DecoManager& manager, LevelBuilder& b, const std::vector<Ref<GameObject>>& raceOnly) {
  Ref<GameObject> ui = b.ui();
  manager.buttom = ui->findChild("Rightutton");
  for (const char* name : {"leftButton", "Jump", "CoinCounter", "distanceSlider"})
    manager.RaceItems.push_back(ui->findChild(name));
  manager.RaceItems.push_back(b.coinsRoot());
  manager.RaceItems.insert(manager.RaceItems.end(), raceOnly.begin(), raceOnly.end());
  manager.RacingItems = manager.RaceItems;
  manager.RacingItems.push_back(manager.buttom);
  for (auto& item : manager.RacingItems) manager.NonSelection.push_back(item);
  manager.NonSelection.insert(manager.NonSelection.end(), manager.DecoItems.begin(), manager.DecoItems.end());
  manager.NonSelection.push_back(manager.Buttons);
}

void boothCamera(DecoManager& manager, Ref<GameObject> camera) {
  camera->transform().setPosition(kBoothView);
  camera->getComponent<CameraFollow>()->setEnabled(false);
  auto cam = camera->getComponent<Camera>();
  cam->orthographicSize = kBoothZoom;
  manager.cam = cam;
  // The map view's backgrounds fill the race's wider view.
  float grow = kRaceZoom / Camera::kDefaultSize;
  for (size_t i = 0; i < camera->childCount(); ++i) {
    Transform& t = camera->child(i)->transform();
    Vec3 p = t.localPosition();
    t.setLocalPosition({p.x * grow, p.y * grow, p.z});
    t.setLocalScale({grow, grow, 1});
  }
}

}  // namespace

void decorationScreen(LevelBuilder& b, int vehicle, const std::vector<Ref<GameObject>>& raceOnly) {
  Ref<StartPoint> start = b.levelStartPoint();
  start->cars = {boothVehicle(vehicle)};
  Vec3 carAt = start->transform().position();
  auto manager = GameObject::create("DecoManager")->addComponent<DecoManager>();
  cheers(GameObject::find("SoundManager"));
  manager->fullscreenEffect = confetti("fullscreenEffect", {}, {kBoothView.x, 4.5f, 0});
  auto world = GameObject::create("Decoration");
  manager->DecoItems.push_back(world);
  paintStep(*manager, b.ui(), world, carAt);
  wheelLooks(*manager, world);
  stickerStep(*manager, b.ui(), world);
  trackSelection(*manager, b.ui());
  raceHandOver(*manager, b, raceOnly);
  // The last colour and the last two stickers are freed by a video.
  Ref<GameObject> ui = b.ui();
  rewardLocks({ui->findChild("DecoPanel/colorgrid/Color7"), ui->findChild("Buttons/DecoGrid1/sticker_sun"),
               ui->findChild("Buttons/DecoGrid1/sticker_rainbow")});
  boothCamera(*manager, GameObject::find("Main Camera"));
}

}  // namespace scenes
