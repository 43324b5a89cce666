// "RepairingLevel": the repair bay after the washing level. The vehicle stands in the middle with
// wood stuck in it, four dents and scratches; the tools rest on round plates down the left side;
// the colour buttons slide in on the right. Later the vehicle drives out and back with a flat
// rear tyre, and at last the petrol machine rolls in. Slot 0 is the mud run's builder's truck.
#include <array>
#include <string>

#include "animation/RotateHelper.h"
#include "animation/Rotate.h"
#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "levels/DragRotateSlowDown.h"
#include "levels/NotYet.h"
#include "levels/RepairManager.h"
#include "levels/ToolContact.h"
#include "levels/TyreController.h"
#include "levels/chain.h"
#include "platform/core/Bind.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "scenes/LevelKit.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"
#include "scenes/Vehicles.h"

using namespace pf;
using namespace scenes;

namespace {

// Which vehicle each slot of `Cars` shows, by the stored "CurrentCar".
constexpr std::array<int, kVehicleCount> kVehicleOfSlot = {4, 1, 2, 3, 0, 5};
// World scale of a vehicle. newTyre multiplies by it as well, so that the loose tyre has the size
// of the wheel on the vehicle.
constexpr float kVehicleScale = 1.6f;
// The carrier's parent doubles its moves, so driving out to 10 leaves the screen for good; the
// vehicles sit 4 units left of the carrier so that the drive in starts off screen as well.
constexpr float kBayScale = 2;
constexpr Vec3 kBayAt{4.5f, 0, 0};
// In the carrier's units, which the bay doubles: at rest a vehicle stands at x = 4.5 + 2 * -2 =
// 0.5 and y = 2 * -0.45 = -0.9 in the world. shineArea is centred on the same x, so move them
// together.
constexpr Vec3 kVehicleInCarrier{-2, -0.45f, 0};

// From back to front on the body: colour patch 7, dent 8, marker 9, wood 10. The patch must stay
// below the dent, whose grey look covers it until it is painted.
constexpr int kDentOrder = 8, kPatchOrder = 7, kMarkerOrder = 9, kWoodOrder = 10, kScratchOrder = 8;
// A tool is drawn over the plate it rests on, and both over the pump and the petrol machine. The
// hint hands use 40 to lie above them all.
constexpr int kNutOrder = 6, kToolOrder = 30, kPlateOrder = 29, kMachineOrder = 25;

// The position in this list is the colour's index: colorGrid names its buttons "0" to "5" by it
// and fills Colors in the same order. Entry 0 is also the picture each patch starts with.
const std::array<const char*, 6> kColors = {"paint_red",   "paint_orange", "paint_yellow",
                                            "paint_green", "paint_blue",   "paint_purple"};
// Vehicle-local places: eight wood pieces and four dents spread over the body.
const std::array<Vec3, 8> kWood = {Vec3{-1.5f, 0.95f, 0}, {-1.1f, 0.45f, 0}, {-0.4f, 1.1f, 0}, {0.0f, 0.55f, 0},
                                   {0.5f, 0.95f, 0},     {-1.75f, -0.2f, 0}, {0.75f, 0.3f, 0}, {1.6f, -0.3f, 0}};
const std::array<Vec3, 4> kDents = {Vec3{-1.45f, 0.15f, 0}, {-0.6f, 0.1f, 0}, {0.25f, 0.1f, 0}, {1.15f, 0.1f, 0}};
constexpr Vec2 kDentSize{0.6f, 0.52f};
// 4 * 3 = 12 masks on each dent, so 48 for the four dents; vehicles() sizes the manager's list
// from the same constants.
constexpr int kMaskColumns = 4, kMaskRows = 3;
constexpr float kMaskHolderScale = 0.34f;
// The nut slots around the hub, in the order they come off (crosswise).
const std::array<Vec3, 4> kNuts = {Vec3{0, 0.2f, 0}, {0, -0.2f, 0}, {0.2f, 0, 0}, {-0.2f, 0, 0}};

// Builds a draggable tool at its parent's origin, so it rests in the middle of its plate. It comes
// out ready to use; toolButtons locks the ones that have to wait.
Ref<GameObject> repairTool(std::string name, Ref<GameObject> parent, std::string_view artName, Vec2 size,
                           std::string tag) {
  auto t = sprite(std::move(name), parent, artName, {0, 0, 0}, size, kToolOrder);
  // The touch area is 80% of the picture, so the tool has to overlap a target visibly before the
  // two meet.
  triggerArea(t, std::move(tag), size * 0.8f);
  // A kinematic body takes part in trigger contacts but is not pulled by gravity, so the tool
  // stays where it is put.
  t->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  t->addComponent<Drag>();
  return t;
}

void reportsAs(Ref<GameObject> tool, ToolContact::Tool kind) { tool->addComponent<ToolContact>()->tool = kind; }

// Needs a tool from repairTool: both components are used without a check. Unlocking takes both
// steps back, the collider and the drag stop.
void lockedAtStart(Ref<GameObject> tool) {
  tool->getComponent<BoxCollider2D>()->setEnabled(false);
  tool->getComponent<Drag>()->isStop = true;
}

// Swings the scale up to 1.15 and back, half a second each way. With `on` false the component is
// attached but idle, so a pulse can be started later just by enabling it.
Ref<ScaleHelper2> buttonPulse(Ref<GameObject> obj, bool on) {
  auto p = obj->addComponent<ScaleHelper2>();
  p->FinalScale = {1.15f, 1.15f, 1.15f};
  p->easeType = Ease::InOutSine;
  p->loopType = LoopType::PingPong;
  p->time = 0.5f;
  p->setEnabled(on);
  return p;
}

// A picture that flips with a second one (its child 0) a little aside.
Ref<GameObject> flipping(std::string name, Ref<GameObject> parent, std::string_view artName, Vec3 at, Vec2 size,
                         Vec3 aside, int order) {
  auto obj = sprite(std::move(name), parent, artName, at, size, order);
  // Must stay the first child, since the flip works with child 0; anything else hung on the
  // picture has to be added after it.
  sprite("Flip", obj, artName, aside, size, order);
  obj->addComponent<chain>();
  return obj;
}

// ---------------------------------------------------------------- the vehicles

Ref<GameObject> wheel(std::string name, Ref<GameObject> car, const VehiclePart& part) {
  auto w = sprite(std::move(name), car, part.art, {part.offset.x, part.offset.y, 0}, part.size, part.order);
  w->tag = "Tyre";
  auto spin = w->addComponent<Rotate>();
  spin->speed = -8;  // rolling forward, to the right
  // The wheels stand still until the spin is enabled for a drive.
  spin->setEnabled(false);
  return w;
}

// The hub on the rear wheel: the new tyre's target and the four nuts the wrench turns off.
void hub(Ref<GameObject> rear) {
  auto h = GameObject::create("NutParent", rear);
  // Disabled from the start, so a tool passing over the wheel during the earlier stages meets
  // neither the hub nor the nut.
  triggerArea(h, "NutParent", {0.6f, 0.6f})->getComponent<BoxCollider2D>()->setEnabled(false);
  for (size_t i = 0; i < kNuts.size(); ++i) {
    auto slot = sprite("Nut" + std::to_string(i), h, "nut", kNuts[i], {0.17f, 0.17f}, kNutOrder);
    sprite("Hint", slot, "nut_hint", {0, 0, 0}, {0.34f, 0.34f}, kNutOrder + 1)->setActive(false);
    // Only the first nut of the order, the top one at {0, 0.2}, gets a trigger, so the work on the
    // hub starts there.
    if (i == 0) triggerArea(slot, "nut", {0.5f, 0.5f})->getComponent<BoxCollider2D>()->setEnabled(false);
  }
}

void woodPieces(Ref<GameObject> damage) {
  auto wood = GameObject::create("Wood", damage);
  for (size_t i = 0; i < kWood.size(); ++i) {
    const char* artName = i % 2 ? "wood_stick" : "wood_plank";
    Vec2 size = i % 2 ? Vec2{0.62f, 0.35f} : Vec2{0.8f, 0.28f};
    auto piece = sprite("wood" + std::to_string(i), wood, artName, kWood[i], size, kWoodOrder);
    piece->transform().setLocalEulerAngles({0, 0, float(i * 37 % 60) - 30});
    triggerArea(piece, "wood", size);
    piece->addComponent<NotYet>()->shaken = piece;  // a finger on it: a wobble, the plucker pulls it
  }
}

// Each dent: its look and collider, child 0 the marker, child 1 the colour patch, child 2 the
// masks that hold the grey look until they are painted away.
void dents(Ref<GameObject> damage) {
  auto group = GameObject::create("Dents", damage);
  for (size_t i = 0; i < kDents.size(); ++i) {
    auto dent = sprite("Dent" + std::to_string(i), group, "dent_crumpled", kDents[i], kDentSize, kDentOrder);
    dent->tag = "dent";
    // A circle half the dent's width, 0.3 in radius. It starts disabled, so the dents do not react
    // while the wood is still being pulled out.
    auto hit = dent->addComponent<CircleCollider2D>();
    hit->setRadius(kDentSize.x / 2);
    hit->setTrigger(true);
    hit->setEnabled(false);
    // The order in which marker, patch and mask holder are created fixes their child numbers 0, 1
    // and 2. Add new children after the holder.
    sprite("Marker", dent, "dent_ring", {0, 0, 0}, kDentSize * 1.25f, kMarkerOrder)->setActive(false);
    sprite("Patch", dent, kColors[0], {0, 0, 0}, kDentSize, kPatchOrder)->setActive(false);
    auto holder = GameObject::create("Masks", dent);
    holder->transform().setLocalScale({kMaskHolderScale, kMaskHolderScale, kMaskHolderScale});
    holder->setActive(false);
    for (int r = 0; r < kMaskRows; ++r)
      for (int c = 0; c < kMaskColumns; ++c) {
        auto mask = GameObject::create("mask", holder);
        mask->tag = "mask";
        // Centres the grid on the dent: columns run from -0.75 to 0.75 and rows from -0.6 to 0.6.
        // The steps of 0.5 and 0.6 are smaller than the 0.8 a mask measures, so neighbours overlap
        // and leave no gap between their circles.
        mask->transform().setLocalPosition({-0.75f + 0.5f * c, -0.6f + 0.6f * r, 0});
        mask->addComponent<SpriteMask>(art("mask_dot"), Vec2{0.8f, 0.8f});
        auto dot = mask->addComponent<CircleCollider2D>();
        // Half the mask's width, so the area that is touched matches the area that is masked.
        dot->setRadius(0.4f);
        dot->setTrigger(true);
        dot->setEnabled(false);
      }
  }
}

void scratches(Ref<GameObject> damage) {
  auto lines = sprite("Lines", damage, "scratch_lines", {-0.9f, 0.25f, 0}, {0.9f, 0.45f}, kScratchOrder);
  // A child of the first line, so both show and hide as one. Its offset counts from there: in the
  // damage group it lies at {1.0, 0.55}.
  sprite("Lines2", lines, "scratch_lines_short", {1.9f, 0.3f, 0}, {0.63f, 0.4f}, kScratchOrder);
}

// Art, the two wheels, and last the damage: wood, dents, scratch lines.
Ref<GameObject> repairVehicle(size_t slot, Ref<GameObject> carrier) {
  // The slot is not the vehicle's number: slot 0 shows vehicle 4 and slot 4 shows vehicle 0, while
  // the others keep their own number.
  const std::vector<VehiclePart>& parts = vehicleParts(kVehicleOfSlot[slot]);
  auto car = GameObject::create("Cars" + std::to_string(slot), carrier);
  car->transform().setLocalPosition(kVehicleInCarrier);
  // Takes the bay's doubling out again: 1.6 / 2 = 0.8 here, times 2 from the bay, gives 1.6 in the
  // world.
  float k = kVehicleScale / kBayScale;
  car->transform().setLocalScale({k, k, k});
  partsArt(car, parts);
  // Only the rear wheel gets a hub, as it is the one whose tyre is changed.
  hub(wheel("WheelRear", car, parts[kRearWheelPart]));
  wheel("WheelFront", car, parts[kFrontWheelPart]);
  // The helpers add wood, dents and scratch lines in this order, which makes them children 0, 1
  // and 2 of the damage.
  auto damage = GameObject::create("Damage", car);
  woodPieces(damage);
  dents(damage);
  scratches(damage);
  return car;
}

// Builds all six vehicles at the same place under one carrier, so a move of CarParent drives
// whichever is shown.
void vehicles(RepairManager& m) {
  auto bay = GameObject::create("Bay");
  bay->transform().setLocalPosition(kBayAt);
  bay->transform().setLocalScale({kBayScale, kBayScale, kBayScale});
  auto carrier = GameObject::create("CarParent", bay);
  for (size_t slot = 0; slot < kVehicleOfSlot.size(); ++slot) m.Cars.push_back(repairVehicle(slot, carrier));
  // Makes room for 4 * 12 = 48 masks and one item for each dent. The entries are still empty
  // references here, so they must be filled before use.
  m.masks.resize(kDents.size() * kMaskColumns * kMaskRows);
  m.funnyItems.resize(kDents.size());
  // Full art paths, one for each of the six slots, beginning with the builder's truck as `Cars`
  // does.
  for (const char* wheelArt : {"tyre_broken_builder", "tyre_broken_dump", "tyre_broken_fire", "tyre_broken_oil",
                               "tyre_broken_mixer", "tyre_broken_tractor_big"})
    m.brokenTyre.push_back(art(wheelArt));
}

// ---------------------------------------------------------------- tools

// Down the left side: plates 0 to 2 first; 3 to 5 wait off screen until the tyre change.
void toolButtons(RepairManager& m) {
  m.ButtonPos = GameObject::create("ButtonPos");
  m.ButtonPos->transform().setPosition({-7.4f, 0, 0});
  m.ButtonParent = GameObject::create("ButtonParent");
  const float rows[3] = {2.2f, 0.4f, -1.4f};
  for (int i = 0; i < 6; ++i) {
    Vec3 at{i < 3 ? 0.0f : 50.0f, rows[i % 3], 0};
    auto plate = sprite("Buttons" + std::to_string(i), m.ButtonParent, "tool_plate", at, {1.45f, 1.45f}, kPlateOrder);
    buttonPulse(plate, i == 0);
    // Below its tool: a press reaches the plate only while the tool is locked.
    triggerArea(plate, "plate", {1.0f, 1.0f});
    plate->addComponent<NotYet>()->shaken = plate;
    m.Buttons.push_back(plate);
  }
  struct ToolArt {
    const char *name, *art, *tag;
    Vec2 size;
  };
  const ToolArt tools[6] = {{"Plucker", "tool_plucker", "plucker", {0.75f, 1.15f}},
                            {"DentMachine", "tool_dent_puller", "tool", {1.1f, 1.15f}},
                            {"PaintTool", "tool_spray_gun", "tool", {1.2f, 1.1f}},
                            {"Wrench", "tool_lug_wrench", "tool", {1.2f, 1.2f}},
                            {"AirTool", "tool_air_hose", "tool", {1.1f, 1.1f}},
                            {"Shiner", "tool_shiner", "tool", {1.2f, 1.2f}}};
  for (int i = 0; i < 6; ++i)
    m.Tools.push_back(repairTool(tools[i].name, m.Buttons[size_t(i)], tools[i].art, tools[i].size, tools[i].tag));
  // What the plucker holds: the picture of the piece it took.
  sprite("Held", m.Tools[0], "wood_plank", {0, 0.6f, 0}, {1.1f, 0.4f}, kToolOrder + 1)->setActive(false);
  reportsAs(m.Tools[0], ToolContact::Tool::Plucker);
  reportsAs(m.Tools[1], ToolContact::Tool::DentMachine);
  reportsAs(m.Tools[2], ToolContact::Tool::PaintTool);
  reportsAs(m.Tools[3], ToolContact::Tool::Wrench);
  reportsAs(m.Tools[5], ToolContact::Tool::Shiner);
  for (int i : {1, 2}) lockedAtStart(m.Tools[size_t(i)]);
  for (int i : {3, 4, 5}) m.Tools[size_t(i)]->getComponent<BoxCollider2D>()->setEnabled(false);
  // The wrench turns on the nut around its socket.
  auto wrench = m.Tools[3];
  sprite("Head", wrench, "wrench_socket", {0, 0, 0}, {0.4f, 0.4f}, kToolOrder + 1)->setActive(false);
  wrench->addComponent<Rotate>()->setEnabled(false);
  wrench->getComponent<Rotate>()->speed = -6;
  wrench->addComponent<DragRotateSlowDown>()->setEnabled(false);
}

// Delivered pieces sit between the bin's back and its front lip.
void bin(RepairManager& m) {
  m.Bin = sprite("Bin", {}, "bin_back", {-4.6f, -2.3f, 0}, {1.7f, 1.7f}, 1);
  triggerArea(m.Bin, "Bin", {1.7f, 1.7f});
  m.Bin->addComponent<NotYet>()->shaken = m.Bin;
  auto hint = sprite("Hint", m.Bin, "hint_hand", {0.2f, 1.6f, 0}, {0.75f, 0.92f}, 40);
  hint->transform().setLocalEulerAngles({0, 0, 180});
  pulse(hint, 1.12f, 0.3f);
  sprite("BinFront", m.Bin, "bin_front", {0, 0, 0}, {1.7f, 1.7f}, 3);
}

// ---------------------------------------------------------------- UI

void colorGrid(RepairManager& m, Ref<GameObject> ui) {
  // An empty marker for where the colour grid comes to rest. The grid waits at x = 900 on the same
  // height, so it slides in level over 430 units.
  auto pos = createUIObject("ColorGridPos", ui, {10, 10}, {470, 40});
  m.ColorGridPos = pos;
  m.ColorGrid = image("ColorGrid", ui, "panel", {900, 40}, {270, 400});
  for (int i = 0; i < 6; ++i) {
    // Two columns and three rows, filled from left to right: button 3 lands at {62, 0} and button
    // 5 at {62, -124}. The step of 124 leaves 12 between buttons 112 wide.
    Vec2 at{-62.0f + 124 * (i % 2), 124.0f - 124 * (i / 2)};
    // All six buttons call the same handler, which gets no argument; they differ only in name,
    // place and picture.
    answerTouch(button(std::to_string(i), m.ColorGrid, kColors[size_t(i)], at, {112, 112},
                       bind(Ref<RepairManager>(&m), &RepairManager::SelectColor)));
  }
  m.Colors.assign(kColors.begin(), kColors.end());
  // Turns the bare names into sprite paths in place; the order still matches the buttons' names.
  for (auto& c : m.Colors) c = art(c);
  auto done = button("ColorDoneButton", ui, "btn_done", {470, -225}, {130, 130},
                     bind(Ref<RepairManager>(&m), &RepairManager::StartTyreWorking));
  answerTouch(done);
  pulse(done->gameObjectRef());
  m.ColorDoneButton = done->gameObjectRef();
  m.ColorDoneButton->setActive(false);
}

// For actions that last as long as the finger stays down: it listens to press and release instead
// of a click. Both handlers are needed, because `up` is what ends the action. It starts hidden.
Ref<GameObject> holdButton(std::string name, Ref<GameObject> ui, std::string_view artName, Vec2 at, float size,
                           std::function<void()> down, std::function<void()> up) {
  auto obj = image(std::move(name), ui, artName, at, {size, size});
  auto trigger = obj->addComponent<EventTrigger>();
  trigger->down.push_back(std::move(down));
  trigger->up.push_back(std::move(up));
  obj->setActive(false);
  return obj;
}

Ref<Slider> bar(std::string name, Ref<GameObject> ui, Vec2 at, Vec2 size) {
  auto s = meter(std::move(name), ui, at, size);
  s->gameObject().setActive(false);
  return s;
}

// ---------------------------------------------------------------- wheel, air, shine

void newTyre(RepairManager& m) {
  // The tyre starts with the look of slot 0's rear wheel. It has no parent to scale it, so the
  // vehicle scale is applied to its size here.
  const VehiclePart& rear = vehicleParts(kVehicleOfSlot[0])[kRearWheelPart];
  Vec2 size = rear.size * kVehicleScale;
  auto tyre = sprite("newTyre", {}, rear.art, {-4.87f, -6.5f, 0}, size, kToolOrder);
  triggerArea(tyre, "tool", size * 0.7f);
  tyre->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  tyre->addComponent<Drag>();
  reportsAs(tyre, ToolContact::Tool::NewTyre);
  tyre->addComponent<TyreController>();
  tyre->setActive(false);
  m.newTyre = tyre;
}

// A tyre rack by the bin: the new tyre bumps it on its way to the hub.
void tyreRack() {
  // Order 0 puts the rack behind the bin. The tag "hit" sets its trigger apart from the hub's
  // "NutParent", since the tyre can touch both on its way.
  auto rack = sprite("TyreRack", {}, "tyre_broken_builder", {-3.1f, -2.45f, 0}, {1.0f, 1.0f}, 0);
  triggerArea(rack, "hit", {1.0f, 1.0f});
}

void airPump(RepairManager& m, Ref<GameObject> ui) {
  auto pump = sprite("AirPump", {}, "air_pump", {0, -7, 0}, {1.2f, 1.9f}, kMachineOrder);
  auto handle = sprite("Handle", pump, "air_pump_handle", {0, 0.95f, 0}, {1.1f, 0.95f}, kMachineOrder + 1);
  handle->transform().setLocalPosition({0, 0.95f, 0});
  auto pumping = pump->addComponent<Animation>();
  // The clip finds the handle by its name, so renaming that sprite would stop the motion. The
  // handle sinks from 0.95 to 0.45 and is back after half a second; starting and ending at its
  // rest height lets the loop run without a jump.
  pumping->clips.push_back(AnimationClip{
      "Pump", {{"Handle", AnimatedProperty::Position, {{0, {0, 0.95f, 0}}, {0.25f, {0, 0.45f, 0}}, {0.5f, {0, 0.95f, 0}}}}},
      true});
  pumping->setEnabled(false);
  m.AirPump = pump;
  // Pumping lasts while the button is held: the press starts it and the release stops it.
  m.AirFillButton = holdButton("AirFillButton", ui, "btn_air", {-330, -190}, 160,
                               bind(Ref<RepairManager>(&m), &RepairManager::startPump),
                               bind(Ref<RepairManager>(&m), &RepairManager::stopPump));
  // Unlike the plates' pulse this one is left enabled, so the button beats as soon as it is shown.
  auto beat = m.AirFillButton->addComponent<ScaleHelper2>();
  beat->FinalScale = {1.12f, 1.12f, 1.12f};
  beat->easeType = Ease::InOutSine;
  beat->loopType = LoopType::PingPong;
  beat->time = 0.5f;
}

// The area the shiner rubs, with the hands that point at the scratches; shown for that stage only.
void shineArea(RepairManager& m) {
  m.DummyCollider = GameObject::create("DummyCollider");
  m.DummyCollider->transform().setPosition({0.5f, 0.2f, 0});
  // One trigger over the whole body instead of one for each scratch: it spans x from -2.6 to 3.6
  // and y from -1.2 to 1.6, so rubbing anywhere on the vehicle counts.
  triggerArea(m.DummyCollider, "scratch", {6.2f, 2.8f});
  m.LineHand1 = flipping("LineHand1", m.DummyCollider, "hint_hand", {}, {0.8f, 0.98f}, {0.12f, -0.12f, 0}, 40);
  m.LineHand2 = flipping("LineHand2", m.DummyCollider, "hint_hand", {}, {0.8f, 0.98f}, {0.12f, -0.12f, 0}, 40);
  m.DummyCollider->setActive(false);
}

// ---------------------------------------------------------------- fuel

void petrolMachine(RepairManager& m, Ref<GameObject> ui) {
  // Waits at x = 20, far to the right. Hose, needle, nozzle and drop are its children and roll in
  // with it.
  auto machine = sprite("PetrolMachine", {}, "petrol_machine", {20, -0.15f, 0}, {2.2f, 3.2f}, kMachineOrder);
  m.PetrolMachine = machine;
  auto hose = sprite("PetrolPip", machine, "petrol_hose", {-1.6f, -0.6f, 0}, {2.4f, 1.2f}, kMachineOrder + 1);
  auto flow = hose->addComponent<Animator>();
  // The hose rocks by 4 degrees and back in 0.3 seconds; equal first and last keys keep the repeat
  // smooth.
  flow->clip = AnimationClip{
      "Flow", {{"", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {0.15f, {0, 0, 4}}, {0.3f, {0, 0, 0}}}}}, true};
  flow->setEnabled(false);
  m.PetrolPip = hose;
  // The needle turns around this empty parent, not around its own middle. The art is 0.48 tall and
  // raised by 0.22, which puts its foot 0.02 below the pivot.
  auto needle = GameObject::create("Needle", machine);
  needle->transform().setLocalPosition({0, 0.5f, 0});
  needle->transform().setLocalEulerAngles({0, 0, 60});
  sprite("NeedleArt", needle, "gauge_needle", {0, 0.22f, 0}, {0.1f, 0.48f}, kMachineOrder + 2);
  auto sweep = needle->addComponent<RotateHelper>();
  // FinalScale holds angles here: the needle sweeps from 60 to -60 degrees, 120 in all, over 8
  // seconds once it is enabled.
  sweep->FinalScale = {0, 0, -60};
  sweep->time = 8;
  sweep->setEnabled(false);
  m.Needle = needle;
  auto nozzle = sprite("FuelTool", machine, "tool_fuel_nozzle", {0.95f, -0.2f, 0}, {0.75f, 0.6f}, kMachineOrder + 1);
  triggerArea(nozzle, "tool", {0.75f, 0.6f})->getComponent<BoxCollider2D>()->setEnabled(false);
  nozzle->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  nozzle->addComponent<Drag>();
  // Becomes Tools[6], because toolButtons has already added its six. This function therefore has
  // to run after it.
  m.Tools.push_back(nozzle);
  // At the hose's end; it leaves with the machine even when the button is still held at the end.
  m.petrolCircle = flipping("petrolCircle", machine, "petrol_drop", {-2.58f, -0.6f, 0}, {0.45f, 0.58f},
                            {0, -0.2f, 0}, kMachineOrder + 3);
  m.petrolCircle->setActive(false);
  // Takes the same place as the colour stage's done button. Both start hidden, and only one of
  // them should be shown at a time.
  m.PetrolButton = holdButton("PetrolButton", ui, "btn_fuel", {470, -225}, 150,
                              bind(Ref<RepairManager>(&m), &RepairManager::startPetrol),
                              bind(Ref<RepairManager>(&m), &RepairManager::stopPetrol));
  pulse(m.PetrolButton);
  m.slider2 = bar("slider2", ui, {470, 175}, {220, 34});
}

void levelUp(RepairManager& m, Ref<GameObject> ui) {
  auto panel = panelSheet(ui, "LevelUP");
  Ref<RepairManager> manager(&m);
  answerTouch(button("Home", panel, "btn_home", {-220, -60}, {170, 170}, bind(manager, &RepairManager::Home)));
  answerTouch(button("Replay", panel, "btn_retry", {0, -60}, {170, 170}, bind(manager, &RepairManager::Replay)));
  // Larger than its two neighbours and the only one that pulses, so the way onward stands out.
  auto next = button("NextLevel", panel, "btn_next", {220, -60}, {190, 190}, bind(manager, &RepairManager::NextLevel));
  answerTouch(next);
  pulse(next->gameObjectRef());
  m.LevelUP = panel;
}

// Some of the order matters: the sound manager comes first, because the settings loader takes it
// and the touch answers and the pause menu expect it in the scene. The canvas precedes all that is
// placed on it, and toolButtons runs before petrolMachine.
void buildRepairingLevel() {
  mainCamera();
  background("bg_garage");
  auto sounds = soundManager();
  settingsLoader(sounds);
  auto ui = canvas("Canvas");
  auto m = GameObject::create("RepairManager")->addComponent<RepairManager>();
  vehicles(*m);
  toolButtons(*m);
  bin(*m);
  tyreRack();
  newTyre(*m);
  airPump(*m, ui);
  shineArea(*m);
  petrolMachine(*m, ui);
  colorGrid(*m, ui);
  m->StatusSlider = bar("StatusSlider", ui, {0, 290}, {480, 40});
  // The dents are built with the crumpled picture; this is the path of the smooth one that the
  // manager can swap in.
  m->DentSprite = art("dent_smooth");
  // Has no parent and starts at the origin, so one sparkle can be moved to whichever part needs
  // it.
  m->PartEffect = sparkle("PartEffect", {}, {});
  m->FullScreenParti = confetti("FullScreenParti", {}, {0, -1, 0});
  levelUp(*m, ui);
  pauseMenu(ui);
}

}  // namespace

// Hands over the builder without running it. The scene is known by this string, so code that loads
// it must use the same spelling.
void registerRepairingLevelScene() { SceneManager::registerScene("RepairingLevel", buildRepairingLevel); }
