// The repair page of a bay: what the x-ray finds, the debris with the pluckers and the bin, the
// nut close-ups with their tyres, the hammer and its nails, the paint spots, the dents with the dent
// machine and the paint roller. Names and tags are the ones the workshop scripts test.
#include <string>
#include <vector>

#include "animation/Rotate.h"
#include "levels/Drag.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace scenes {
namespace {

namespace order = workshop_order;

// A close-up of one wheel: panel (child 0, grown by its button), wheel with tyre seat and old tyre,
// four nuts with the wrench and its arrow.
Ref<GameObject> closeUp(std::string name, Ref<GameObject> ui, std::vector<Ref<GameObject>>& nuts, Ref<GameObject>& wrench,
                        Ref<GameObject>& arrow, bool nutsShown) {
  auto popup = createUIObject(std::move(name), ui, {1280, 720});
  popup->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.45f});
  auto panel = image("Panel", popup, "workshop_panel", {0, 0}, {620, 560});
  panel->transform().setLocalScale({0, 0, 0});
  auto wheel = image("Wheel", panel, "tyre_old", {0, 0}, {380, 380});
  triggerBox(wheel, {380, 380}, false);
  triggerBox(image("TyreSeat", wheel, "tyre_seat", {0, 0}, {300, 300}), {300, 300}, false);
  image("OldTyre", wheel, "tyre_old", {0, 0}, {380, 380});
  const Vec2 places[4] = {{0, 90}, {90, 0}, {0, -90}, {-90, 0}};
  for (const Vec2& at : places) {
    auto nut = image("Nut", wheel, "nut", at, {70, 70});
    nut->addComponent<Rotate>()->setEnabled(false);
    nut->setActive(nutsShown);
    nuts.push_back(nut);
  }
  wrench = image("Wrench", nuts[0], "tool_wrench", {0, 0}, {200, 80});
  arrow = hiddenImage("NutArrow", nuts[0], "hint_arrow", {0, 70}, {70, 70});
  popup->setActive(false);
  return popup;
}

}  // namespace

void repairPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  // The repair page's tools wait behind the washing tools, which may come while they still rest.
  m.XRayTool = workshopTool("XRay", "tool_xray", {12, 0.86f, 0}, {1.7f, 1.7f}, nullptr, 0, m.Part2);
  m.XRayTool->getComponent<SpriteRenderer>()->setSortingOrder(order::kTools - 1);
  sprite("Beam", m.XRayTool, "xray_beam", {-1.1f, -0.2f, 0}, {1.8f, 1.8f}, order::kTools - 1)->setActive(false);

  // Hidden in the vehicle: what the x-ray shows (child 0) where it passes.
  m.DetectionParent = GameObject::create("DetectionParent", m.Part2);
  const Vec2 hidden[] = {{-1.7f, 0.6f}, {0.2f, 1.3f}, {1.6f, 0.1f}, {-0.4f, -0.5f}};
  const char* found[] = {"found_bolt", "found_stone", "found_bolt", "found_stone"};
  for (size_t i = 0; i < std::size(hidden); ++i) {
    auto item = GameObject::create("Hidden" + std::to_string(i), m.DetectionParent);
    item->transform().setLocalPosition({hidden[i].x, hidden[i].y, 0});
    item->tag = "Detection";
    triggerBox(item, {0.8f, 0.8f});
    sprite("Found", item, found[i], {}, {0.7f, 0.7f}, order::kPieces + 2)->setActive(false);
  }

  // Wood stuck on the vehicle, carried off with the plucker into the bin.
  m.WoodParent = spots("WoodParent", m.Part2, "debris_wood", "wood",
                       {{-2.3f, 0.9f}, {-1.5f, 1.6f}, {-0.6f, 0.7f}, {0.3f, 1.7f}, {1.1f, 0.8f}, {1.9f, 1.4f}, {-1.9f, -0.3f},
                        {0.0f, -0.2f}, {1.6f, -0.4f}, {2.5f, 0.2f}},
                       {0.8f, 0.35f}, true);
  auto plucker = [&](std::string jawName) {
    auto tool = workshopTool(jawName == "Plucker" ? "Plucker" : "steelTool", "tool_plucker", {12, -2, 0}, {1.2f, 2.0f},
                             nullptr, 0, m.Part2);
    tool->getComponent<SpriteRenderer>()->setSortingOrder(order::kTools - 1);
    auto jaw = GameObject::create(std::move(jawName), tool);
    jaw->transform().setLocalPosition({0, -0.85f, 0});
    jaw->tag = "plucker";
    jaw->layer = Layers::IgnoreRaycast;
    triggerBox(jaw, {0.5f, 0.4f});
    jaw->addComponent<ToolDragNNew>();
    sprite("Carried", jaw, "debris_wood", {}, {0.6f, 0.3f}, order::kTools + 1)->setActive(false);
    jaw->setActive(false);
    return tool;
  };
  m.Plucker = plucker("Plucker");
  m.steelTool = plucker("steelPlucker");
  m.Bin = sprite("Bin", m.Part2, "workshop_bin", {-12, -2.25f, 0}, {1.5f, 1.7f}, order::kPieces + 3);
  triggerBox(m.Bin, {1.3f, 1.2f});

  // The blower's nuts lie about the floor.
  auto nuts = spots("BlowerNuts", m.Part2, "nut", "nut", {{-7.6f, -2.4f}, {-7.0f, -3.5f}, {-6.0f, -4.2f}, {-4.6f, -3.7f}, {-3.6f, -2.5f}, {-3.4f, -4.2f}},
                    {0.45f, 0.45f}, true);
  for (size_t i = 0; i < nuts->childCount(); ++i) nuts->child(i)->addComponent<Rotate>()->setEnabled(false);

  // The nut close-ups and what comes into them.
  m.NailButton = hiddenImage("NailButton", ui, "btn_wrench", {0, -150}, {130, 130});
  m.nailButton2 = hiddenImage("nailButton2", ui, "btn_wrench", {0, -150}, {130, 130});
  m.NiailZoomPopUp = closeUp("NiailZoomPopUp", ui, m.Nuts, m.Wrench, m.NutArrow, true);
  m.NiailZoomPopUp2 = closeUp("NiailZoomPopUp2", ui, m.Nuts2, m.Wrench2, m.NutArrow2, false);
  m.NewTyre = image("NewTyre", ui, "tyre_new", kOffLeftUI, {380, 380});
  m.NewTyre2 = image("NewTyre2", ui, "tyre_new", kOffLeftUI, {380, 380});
  m.NewTyreHand = hiddenImage("NewTyreHand", ui, "hint_hand", {-300, -40}, {100, 120});
  m.OkTyre = art("tyre_new");
  m.frontTyre = sprite("frontTyre", {}, "tyre_old", {kOffRight, -2, 0}, {1, 1}, order::kVehicle + 6);
  sprite("NewFrontTyre", m.frontTyre, "tyre_new", {}, {1, 1}, order::kVehicle + 6)->setActive(false);
  m.stair = m.Cars[2]->child(0)->child(2)->findChild("truck_fire_ladder")->getComponent<SpriteRenderer>();
  m.stairpng = art("truck_fire_ladder");
  m.Hammer = image("Hammer", ui, "tool_hammer", kOffLeftUI, {180, 180});
  triggerCircle(m.Hammer, 60);
  m.HandsIndications = hiddenImage("HandsIndications", ui, "hint_hand", {-300, 80}, {100, 120});
  m.HotWater = image("HotWater", ui, "tool_hot_water", kOffLeftUI, {180, 180});
  m.PaintT = image("PaintT", ui, "tool_paint_brush", kOffLeftUI, {160, 160});
  triggerCircle(m.PaintT, 50);
  m.PaintT->addComponent<Drag>();

  // Dents and paint.
  m.DentMachine = sprite("DentMachine", {}, "tool_dent_puller", {kOffRight, 1.65f, 0}, {1.6f, 1.6f}, order::kTools);
  m.DentMachine->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(m.DentMachine, {1.6f, 1.6f});
  m.DentMachine->addComponent<Drag>();
  GameObject::create("Head", m.DentMachine);
  GameObject::create("Cable", m.DentMachine);
  GameObject::create("Pull", m.DentMachine)->addComponent<Animation>()->playAutomatically = false;
  m.DentParent = GameObject::create("DentParent");
  for (int i = 0; i < 4; ++i) {
    auto dent = GameObject::create("Dent" + std::to_string(i), m.DentParent);
    dent->transform().setLocalPosition({-1.5f + float(i), 0.5f, 0});
    dent->addComponent<SpriteRenderer>("", Vec2{0.8f, 0.8f}, Color::white(), order::kSpots);
    triggerCircle(dent, 0.4f, false);
    sprite("Mark", dent, "spot_dent", {}, {0.8f, 0.8f}, order::kSpots + 1)->setActive(false);
    auto paint = GameObject::create("Paint", dent);
    paint->addComponent<SpriteRenderer>("", Vec2{0.8f, 0.8f}, Color::white(), order::kSpots + 2);
    paint->setActive(false);
    sprite("Gloss", dent, "sparkle", {}, {0.5f, 0.5f}, order::kSpots + 3)->setActive(false);
  }
  m.DentParent->setActive(false);
  m.DentSprite = art("spot_dent_smooth");
  m.DentColors = {art("spot_paint")};
  m.paintTool = sprite("paintTool", {}, "tool_paint_roller", {kOffRight, -2.14f, 0}, {1.4f, 1.4f}, order::kTools);
  m.paintTool->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(m.paintTool, {1.4f, 1.4f});
  m.paintTool->addComponent<Drag>();
}

}  // namespace scenes
