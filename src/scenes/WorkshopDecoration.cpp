// The decoration board and the sticker board of a workshop bay. The palette button at the top
// opens the board: five pages (colours, patterns, lights, horns, rims) behind their tabs, a preview
// of the chosen item, and the wheel button; glowing spots on the vehicle show where a colour, a
// pattern, a light or a horn goes. Once a horn or a rim is on, the done button opens the stickers.
// A pattern, a rim and a sticker are locked until a video frees them.
#include <array>
#include <memory>

#include "platform/core/Bind.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "scenes/RewardLocks.h"
#include "scenes/WorkshopKit.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace scenes {

namespace order = workshop_order;

namespace {

constexpr size_t kItems = 5;
using Looks = std::array<const char*, kItems>;

// Page k's items, in the sprite list that page applies (see AssemblyManagerNew::ChangeDeco).
const Looks kColours = {"deco_colour_red", "deco_colour_blue", "deco_colour_green", "deco_colour_yellow",
                        "deco_colour_pink"};
const Looks kPatterns = {"deco_pattern_stripes", "deco_pattern_flames", "deco_pattern_dots", "deco_pattern_stars",
                         "deco_pattern_zigzag"};
const Looks kLights = {"deco_light_red", "deco_light_blue", "deco_light_yellow", "deco_light_rainbow",
                       "deco_light_star"};
const Looks kHorns = {"deco_horn_gold", "deco_horn_silver", "deco_horn_red", "deco_horn_trumpet", "deco_horn_double"};
const Looks kRims = {"deco_rim_star", "deco_rim_spokes", "deco_rim_flower", "deco_rim_gold", "deco_rim_red"};
const std::array<const Looks*, 5> kPages = {&kColours, &kPatterns, &kLights, &kHorns, &kRims};
const std::array<const char*, 5> kTabs = {"deco_tab_colours", "deco_tab_patterns", "deco_tab_lights", "deco_tab_horns",
                                          "deco_tab_rims"};
const std::array<const char*, 8> kStickers = {"decal_crown", "decal_moon",    "decal_cloud",  "decal_fish",
                                              "decal_note",  "decal_ladybug", "decal_cherry", "decal_balloon"};

// Canvas units. The board waits below the view; the sticker board waits right of it.
constexpr Vec3 kBoardOpen{-110, -250, 0}, kBoardAway{-110, -640, 0};
constexpr Vec3 kStickersAway{1500, -250, 0};
constexpr float kItemPitch = 105;

// Where the touchable parts sit on a vehicle, in its body's units: on the trucks the colour goes on
// the cab's door, the pattern on the side, the light and the horn on the cab's roof; the tractor's
// cab is at its back, with the pattern and the horn on its bonnet.
struct PartPlace {
  const char* name;
  Vec2 at, size;
};
using PartPlaces = std::array<PartPlace, 4>;
constexpr PartPlaces kTruckParts = {{{"0", {1.35f, 0.3f}, {0.8f, 0.8f}},
                                     {"1", {-0.9f, 0.1f}, {0.9f, 0.9f}},
                                     {"2", {1.2f, 1.35f}, {0.7f, 0.7f}},
                                     {"4", {1.85f, 1.2f}, {0.7f, 0.7f}}}};
constexpr PartPlaces kTractorParts = {{{"0", {-0.9f, 0.9f}, {0.8f, 0.8f}},
                                       {"1", {1.0f, 0.3f}, {0.8f, 0.8f}},
                                       {"2", {-0.9f, 2.2f}, {0.7f, 0.7f}},
                                       {"4", {1.3f, 1.05f}, {0.7f, 0.7f}}}};
constexpr size_t kTractor = 5;

// The decorations' wheel scale. Wheels carry it from the start, with their pictures and rims grown
// to match, so that a new rim (and the rear wheel's look copied at the filling station) keeps the
// wheel's size.
constexpr float kWheelScale = 0.54f;

// A square button that answers a touch. Its child 0 is where a later step's spark at "the pressed
// button" goes: an empty point, or the picture a sticker button adds itself.
Ref<Button> touchButton(std::string name, Ref<GameObject> parent, std::string_view picture, Vec2 at, float size,
                        std::function<void()> onClick, bool sparkPoint = true) {
  auto b = button(std::move(name), parent, picture, at, {size, size}, std::move(onClick));
  answerTouch(b);
  if (sparkPoint) GameObject::create("SparkAt", b->gameObjectRef());
  return b;
}

void wheelsAtDecorationScale(const Ref<GameObject>& car) {
  for (size_t i : {0u, 1u}) {
    auto wheel = car->child(0)->child(i);
    wheel->transform().setLocalScale({kWheelScale, kWheelScale, kWheelScale});
    auto look = wheel->getComponent<SpriteRenderer>();
    look->size = look->size * (1 / kWheelScale);
    auto rim = wheel->getComponent<CircleCollider2D>();
    rim->setRadius(rim->radius() / kWheelScale);
  }
}

// Glowing spots where the decorations go; hidden until the board opens.
void decorationSpots(AssemblyManagerNew& m, const Ref<GameObject>& car, const PartPlaces& places) {
  auto spots = GameObject::create("Deco", car->child(0));
  for (const PartPlace& p : places) {
    // Above the spots and the debris, so that a press finds it.
    auto part = sprite(p.name, spots, "deco_spot", {p.at.x, p.at.y, 0}, p.size, order::kPieces + 4);
    triggerBox(part, p.size);
    pressable(part, bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::ChangeDeco, part));
  }
  spots->setActive(false);
}

// The pages sit in a window of the board that shows only the page in front.
void pages(AssemblyManagerNew& m, Ref<GameObject> board) {
  constexpr Vec2 kWindow{540, 120};
  auto window = createUIObject("Pages", board, kWindow, {55, 65});
  auto rect = window->getComponent<RectTransform>();
  rect->pivot = {(kWindow.x / 2 + 65) / kWindow.x, (kWindow.y / 2 + 65) / kWindow.y};  // centred on a page in front
  rect->clipsChildren = true;
  for (size_t k = 0; k < kPages.size(); ++k) {
    auto grid = createUIObject("Grids" + std::to_string(k), window, {kWindow.x, kWindow.y},
                               k == 0 ? Vec2{-65, -65} : Vec2{500, -65});
    for (size_t i = 0; i < kItems; ++i) {
      auto item = touchButton(std::to_string(i), grid, (*kPages[k])[i], {kItemPitch * (float(i) - 2), 0}, 96, {});
      item->onClick.push_back(bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::GridClick, item->gameObjectRef()));
    }
    m.Grids.push_back(grid);
  }
}

void decorationBoard(AssemblyManagerNew& m, Ref<GameObject> ui) {
  Ref<AssemblyManagerNew> self(&m);
  auto board = image("ButtonGrid", ui, "deco_board", {kBoardAway.x, kBoardAway.y}, {760, 170});
  m.ButtonGrid = board;
  for (size_t k = 0; k < kTabs.size(); ++k)
    touchButton(std::to_string(k), board, kTabs[k], {-320 + 105 * float(k), 118}, 100,
                bind(self, &AssemblyManagerNew::ShowGrid));
  image("PreviewFrame", board, "deco_preview_frame", {-310, 0}, {120, 120})->getComponent<Image>()->raycastTarget =
      false;
  m.Dummy = createUIObject("Dummy", board, {96, 96}, {-310, 0});
  auto preview = m.Dummy->addComponent<Image>();
  preview->raycastTarget = false;
  preview->setEnabled(false);
  pages(m, board);
  auto tyre = touchButton("Tyre", board, "tyre_new", {320, 0}, 110, {});
  tyre->onClick.push_back(bind(self, &AssemblyManagerNew::ChangeDeco, tyre->gameObjectRef()));
  pulse(tyre->gameObjectRef(), 1.06f, 0.8f);
  auto done = touchButton("MirrorDoneBtn", board, "btn_stickers", {320, 118}, 100,
                          bind(self, &AssemblyManagerNew::ShowStickers));
  pulse(done->gameObjectRef());
  m.MirrorDoneBtn = done->gameObjectRef();
  m.MirrorDoneBtn->setActive(false);
}

void stickerBoard(AssemblyManagerNew& m, Ref<GameObject> ui) {
  Ref<AssemblyManagerNew> self(&m);
  m.StickerGrid2 = image("StickerGrid2", ui, "deco_board", {kStickersAway.x, kStickersAway.y}, {860, 150});
  for (size_t i = 0; i < kStickers.size(); ++i) {
    auto slot = touchButton("Sticker" + std::to_string(i), m.StickerGrid2, "sticker_slot", {100 * (float(i) - 3.5f), 0},
                            100, bind(self, &AssemblyManagerNew::SelectSticker), false);
    image("Picture", slot->gameObjectRef(), kStickers[i], {0, 0}, {80, 80})->getComponent<Image>()->raycastTarget =
        false;
  }
  m.StickerPos = createUIObject("StickerPos", ui, {10, 10}, {kBoardOpen.x, kBoardOpen.y});
  m.stickerTemplate = Template{"Sticker", [] {
                                 return sprite("Sticker", {}, kStickers[0], {}, {1.1f, 1.1f}, order::kHand - 5);
                               }};
}

}  // namespace

// ---------------------------------------------------------------- decoration and stickers

void decorationPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  for (size_t i = 0; i < m.Cars.size(); ++i) {
    wheelsAtDecorationScale(m.Cars[i]);
    decorationSpots(m, m.Cars[i], i == kTractor ? kTractorParts : kTruckParts);
  }
  for (const char* look : kLights) m.Deco1Sprites.push_back(art(look));
  for (const char* look : kPatterns) m.Deco2Sprites.push_back(art(look));
  for (const char* look : kColours) m.Deco3Sprites.push_back(art(look));
  for (const char* look : kHorns) m.Deco4Sprites.push_back(art(look));
  for (const char* look : kRims) m.Deco5Sprites.push_back(art(look));
  decorationBoard(m, ui);
  stickerBoard(m, ui);
  // The zigzag pattern, the gold rim and the balloon sticker are freed by a video.
  rewardLocks({m.Grids[1]->child(4), m.Grids[4]->child(3), m.StickerGrid2->child(7)});

  // The palette button brings the board (back) in and lights the spots on the vehicle; pressed
  // again it puts the boards away, so that they no longer hide the floor from a stage under way
  // (what the vehicle wears stays on it).
  Ref<AssemblyManagerNew> self(&m);
  auto boardIn = std::make_shared<bool>(false);
  auto open = touchButton("Decorate", ui, "btn_decorate", {300, 290}, 110, [self, boardIn] {
    *boardIn = !*boardIn;
    Tween::moveTo(self->ButtonGrid, *boardIn ? kBoardOpen : kBoardAway).time(0.6f).ease(Ease::OutBack).local();
    Tween::moveTo(self->StickerGrid2, kStickersAway).time(0.6f).ease(Ease::Linear).local();
    self->DentedCar->child(0)->findChild("Deco")->setActive(true);
  });
  pulse(open->gameObjectRef(), 1.08f, 1.2f);
}

}  // namespace scenes
