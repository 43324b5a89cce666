// The repair page of a bay: what the x-ray finds, the debris with the pluckers and the bin, the
// nut close-ups with their tyres, the hammer and its nails, the paint spots, the dents with the dent
// machine and the paint roller. Names and tags are the ones the workshop scripts test.
#include <functional>
#include <string>
#include <vector>

#include "animation/Rotate.h"
#include "levels/Drag.h"
#include "platform/core/Bind.h"
#include "platform/core/EnableTrigger.h"
#include "platform/core/Scene.h"
#include "platform/physics/ContactTrigger.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HoldTrigger.h"
#include "platform/ui/Image.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace scenes {
namespace {

namespace order = workshop_order;

bool isArmed(const Ref<GameObject>& obj) {
  auto box = obj->getComponent<BoxCollider2D>();
  return box && box->enabled();
}

// Off screen to the left until its stage calls it in.
bool cameIn(const Ref<GameObject>& tool) { return tool->transform().localPosition().x > kOffLeftUI.x / 2; }

void answer(const Ref<GameObject>& obj) {
  SoundManager::Instance->TouchSound->play();
  Tween::punchScale(obj, {0.2f, 0.2f, 0}).time(0.4f);
}

// `act` says whether the tap did its work; a tap too early still answers, so no touch goes unheard.
Ref<EventTrigger> onTap(const Ref<GameObject>& obj, std::function<bool()> act) {
  auto trigger = obj->addComponent<EventTrigger>();
  trigger->click.push_back([obj, act = std::move(act)] {
    if (!act()) answer(obj);
  });
  return trigger;
}

void notTouchable(const Ref<GameObject>& obj) { obj->getComponent<Image>()->raycastTarget = false; }

// A close-up of one wheel: panel (child 0, grown by its button), wheel with tyre seat (child 0) and
// old tyre (child 1), four nuts with the wrench and its arrow.
struct CloseUp {
  Ref<GameObject> popup, seat;
};

CloseUp closeUp(std::string name, Ref<GameObject> ui, std::vector<Ref<GameObject>>& nuts, Ref<GameObject>& wrench,
                Ref<GameObject>& arrow, bool nutsShown) {
  auto popup = createUIObject(std::move(name), ui, {1280, 720});
  popup->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.45f});
  auto panel = image("Panel", popup, "workshop_panel", {0, 0}, {620, 560});
  panel->transform().setLocalScale({0, 0, 0});
  auto wheel = createUIObject("Wheel", panel, {380, 380});
  triggerBox(wheel, {380, 380}, false);
  auto seat = image("TyreSeat", wheel, "tyre_seat", {0, 0}, {300, 300});
  triggerBox(seat, {300, 300}, false);
  image("OldTyre", wheel, "tyre_old", {0, 0}, {380, 380});
  const Vec2 places[4] = {{0, 95}, {95, 0}, {0, -95}, {-95, 0}};
  for (const Vec2& at : places) {
    auto nut = image("Nut", wheel, "nut", at, {100, 100});
    nut->addComponent<Rotate>()->setEnabled(false);
    nut->setActive(nutsShown);
    nuts.push_back(nut);
  }
  wrench = image("Wrench", nuts[0], "tool_wrench", {0, 0}, {220, 110});
  arrow = hiddenImage("NutArrow", nuts[0], "hint_arrow", {0, 80}, {96, 96});
  notTouchable(arrow);
  popup->setActive(false);
  return {popup, seat};
}

// The first close-up's nuts come off (or go on) one tap each: the nut that holds the wrench.
void tapNuts(AssemblyManagerNew& m, const std::vector<Ref<GameObject>>& nuts) {
  Ref<AssemblyManagerNew> mgr(&m);
  for (const auto& nut : nuts)
    onTap(nut, [mgr, nut] {
      if (!mgr->Wrench->activeInHierarchy() || mgr->Wrench->parent() != nut) return false;
      answer(nut);
      SoundManager::Instance->wrenchSound->play();
      mgr->changeNut();
      return true;
    });
}

// The second close-up's wrench turns while it is held, one step a frame.
void turnWrench(AssemblyManagerNew& m, const Ref<GameObject>& wrench) {
  Ref<AssemblyManagerNew> mgr(&m);
  auto press = wrench->addComponent<EventTrigger>();
  press->down.push_back([] { SoundManager::Instance->wrenchSound->play(); });
  wrench->addComponent<HoldTrigger>()->step = [mgr, wrench] {
    Vec3 turn = wrench->transform().localEulerAngles();
    wrench->transform().setLocalEulerAngles({0, 0, turn.z - 6});
    mgr->NutRotate();
  };
}

// A new tyre goes onto its wheel at a tap once the old one is off; the seat shows it fitted, with
// what comes with it.
void fitOnTap(const Ref<GameObject>& tyre, std::function<Ref<GameObject>()> target, std::function<void()> fitted) {
  onTap(tyre, [tyre, target = std::move(target), fitted = std::move(fitted)] {
    Ref<GameObject> wheel = target();
    if (!wheel) return false;
    Ref<GameObject> seat = wheel->child(0);
    if (!isArmed(wheel) && !isArmed(seat)) return false;
    wheel->getComponent<BoxCollider2D>()->setEnabled(false);
    seat->getComponent<BoxCollider2D>()->setEnabled(false);
    seat->getComponent<Image>()->sprite = art("tyre_new");
    Tween::punchScale(seat, {0.15f, 0.15f, 0}).time(0.4f);
    for (size_t i = 0; i < seat->childCount(); ++i) seat->child(i)->setActive(true);  // its nails
    SoundManager::Instance->ToolDoneSound->play();
    fitted();
    return true;
  });
}

Ref<GameObject> wheelOf(const Ref<GameObject>& popup) { return popup ? popup->child(0)->child(0) : Ref<GameObject>(); }

// Nails that stick out of the fitted tyre, each struck in once by a tap while the hammer is ready.
void nails(AssemblyManagerNew& m, const Ref<GameObject>& seat) {
  Ref<AssemblyManagerNew> mgr(&m);
  const Vec2 places[4] = {{-75, 75}, {75, 75}, {75, -75}, {-75, -75}};
  for (const Vec2& at : places) {
    auto nail = hiddenImage("Nail", seat, "nail", at, {96, 96});
    nail->addComponent<Animator>()->clip = {
        "In",
        {{"", AnimatedProperty::Scale, {{0, {1, 1, 1}}, {0.15f, {1.1f, 0.5f, 1}}, {0.3f, {0.9f, 0.6f, 1}}}}},
        false};
    nail->getComponent<Animator>()->setEnabled(false);
    onTap(nail, [mgr, nail] {
      Ref<GameObject> hammer = mgr->Hammer;
      if (!hammer->getComponent<Image>()->enabled() || !cameIn(hammer) || nail->getComponent<Animator>()->enabled())
        return false;
      hammer->transform().setPosition(nail->transform().position() + Vec3{0.9f, 0.9f, 0});
      Tween::punchRotation(hammer, {0, 0, 40}).time(0.4f);
      SoundManager::Instance->DropSound->play();
      mgr->HandsIndications->setActive(false);
      mgr->HammerCollider(nail);
      return true;
    });
  }
}

// Oil stains on the hub, washed off by the hot water one tap each once it has come in.
void oilSpots(AssemblyManagerNew& m, const Ref<GameObject>& seat) {
  Ref<AssemblyManagerNew> mgr(&m);
  const Vec2 places[2] = {{0, 10}, {0, -105}};
  for (const Vec2& at : places) {
    auto spot = image("Spot", seat, "sparkle", at, {96, 96});
    spot->getComponent<Image>()->setEnabled(false);
    auto stain = image("Oil", spot, "spot_oil", {0, 0}, {96, 96});
    onTap(stain, [mgr, spot] {
      Ref<GameObject> water = mgr->PaintT;
      if (!cameIn(mgr->HotWater) || !water->getComponent<CircleCollider2D>()->enabled()) return false;
      water->transform().setPosition(spot->transform().position() + Vec3{0.8f, 0.6f, 0});
      Tween::punchScale(water, {0.2f, 0.2f, 0}).time(0.4f);
      SoundManager::Instance->spraySound->play();
      mgr->PaintCollider(spot);
      return true;
    });
  }
}

// The small end of a tool that does its work, reporting what it meets of `tag`; presses go to the
// tool itself.
Ref<ContactTrigger> workingEnd(std::string name, Ref<GameObject> tool, Vec3 at, const char* tag) {
  auto end = GameObject::create(std::move(name), tool);
  end->transform().setLocalPosition(at);
  end->layer = Layers::IgnoreRaycast;
  triggerBox(end, {0.3f, 0.3f});
  auto contact = end->addComponent<ContactTrigger>();
  contact->tag = tag;
  return contact;
}

// Steel bits stuck on the vehicle (canvas pictures the steel plucker's jaw meets), hidden until the
// repair page shows.
Ref<GameObject> steelPieces(Ref<GameObject> ui) {
  auto set = createUIObject("SteelParent", ui, {10, 10});
  const Vec2 places[] = {{-75, 60}, {60, 70}};  // as many as the steel plucker looks for
  for (const Vec2& at : places) {
    auto piece = image("steel", set, "debris_steel", at, {70, 36});
    piece->tag = "steel";
    notTouchable(piece);
    triggerBox(piece, {70, 36});
  }
  set->setActive(false);
  return set;
}

// The dents of a bay. Each dent draws, from the top: its own look once pulled (bare metal, shown
// only inside its masks), child 1 the paint, child 0 its mark; child 2 holds the masks, which the
// roller clears where it goes so that the paint shows there.
void dents(AssemblyManagerNew& m) {
  constexpr int kRows = 3, kColumns = 4;
  constexpr Vec2 kDentSize{0.8f, 0.8f};
  m.DentParent = GameObject::create("DentParent");
  const Vec2 places[4] = {{-1.9f, 0.2f}, {-0.6f, 0.9f}, {0.7f, 0.3f}, {1.8f, 0.8f}};
  for (size_t i = 0; i < std::size(places); ++i) {
    auto dent = GameObject::create("Dent" + std::to_string(i), m.DentParent);
    dent->transform().setLocalPosition({places[i].x, places[i].y, 0});
    dent->tag = "dent";
    dent->addComponent<SpriteRenderer>("", kDentSize, Color::white(), order::kSpots + 3);
    triggerCircle(dent, 0.4f, false);
    sprite("Mark", dent, "workshop_dent", {}, kDentSize, order::kSpots + 1)->setActive(false);
    auto paint = GameObject::create("Paint", dent);
    paint->addComponent<SpriteRenderer>("", kDentSize, Color::white(), order::kSpots + 2);
    paint->setActive(false);
    auto masks = GameObject::create("Masks", dent);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        auto mask = GameObject::create("mask", masks);
        mask->tag = "mask";
        mask->transform().setLocalPosition({-0.3f + 0.2f * float(c), -0.27f + 0.27f * float(r), 0});
        mask->addComponent<SpriteMask>(art("workshop_mask_dot"), Vec2{0.34f, 0.34f});
        triggerCircle(mask, 0.12f);
      }
    masks->setActive(false);
  }
  m.DentSprite = art("spot_primer");
  m.DentColors = {art("spot_paint")};
}

}  // namespace

void repairPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  // The x-ray waits behind the washing tools, which may come while it still rests; the pluckers
  // arrive over the water gun's place on the floor, in front of it.
  m.XRayTool = workshopTool("XRay", "tool_xray", {12, 0.86f, 0}, {1.7f, 1.7f}, nullptr, 0, m.Part2);
  m.XRayTool->getComponent<SpriteRenderer>()->setSortingOrder(order::kTools - 1);
  // Nothing else points at it once the lift is up: it pulses until it is first taken.
  pulseWhileIdle(m.XRayTool, true);
  sprite("Beam", m.XRayTool, "xray_beam", {-1.1f, -0.2f, 0}, {1.8f, 1.8f}, order::kTools - 1)->setActive(false);

  // Hidden in the vehicle: what the x-ray shows (child 0) where it passes.
  m.DetectionParent = GameObject::create("DetectionParent", m.Part2);
  // Three, as many as the scan looks for: a find after the scan would count as binned wood.
  const Vec2 hidden[] = {{-1.7f, 0.6f}, {0.2f, 1.3f}, {1.6f, 0.1f}};
  const char* found[] = {"found_bolt", "found_stone", "found_bolt"};
  for (size_t i = 0; i < std::size(hidden); ++i) {
    auto item = GameObject::create("Hidden" + std::to_string(i), m.DetectionParent);
    item->transform().setLocalPosition({hidden[i].x, hidden[i].y, 0});
    item->tag = "Detection";
    triggerBox(item, {0.8f, 0.8f});
    sprite("Found", item, found[i], {}, {0.7f, 0.7f}, order::kPieces + 2)->setActive(false);
  }

  // Wood stuck on the vehicle, carried off with the plucker into the bin.
  m.WoodParent = spots("WoodParent", m.Part2, "debris_wood", "wood",
                       {{-2.3f, 0.9f},
                        {-1.5f, 1.6f},
                        {-0.6f, 0.7f},
                        {0.3f, 1.7f},
                        {1.1f, 0.8f},
                        {1.9f, 1.4f},
                        {-1.9f, -0.3f},
                        {0.0f, -0.2f},
                        {1.6f, -0.4f},
                        {2.5f, 0.2f}},
                       {0.8f, 0.35f}, true);
  auto plucker = [&](std::string jawName) {
    auto tool = workshopTool(jawName == "Plucker" ? "Plucker" : "steelTool", "tool_plucker", {12, -2, 0}, {1.2f, 2.0f},
                             nullptr, 0, m.Part2);
    tool->getComponent<SpriteRenderer>()->setSortingOrder(order::kTools + 1);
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
  auto nuts = spots("BlowerNuts", m.Part2, "nut", "nut",
                    {{-7.6f, -2.4f}, {-7.0f, -3.5f}, {-6.0f, -4.2f}, {-4.6f, -3.7f}, {-3.6f, -2.5f}, {-3.4f, -4.2f}},
                    {0.45f, 0.45f}, true);
  for (size_t i = 0; i < nuts->childCount(); ++i) nuts->child(i)->addComponent<Rotate>()->setEnabled(false);

  // The nut close-ups and what comes into them. In the dump truck's bay one close-up serves both
  // passes: its nuts come off with the turning wrench, the new tyre goes on, and the nuts go back
  // on with the tapping wrench.
  std::string scene = SceneManager::activeSceneName();
  bool dump = scene == "Dump2";
  m.NailButton = hiddenImage("NailButton", ui, "btn_wrench", {}, {110, 110});
  m.nailButton2 = hiddenImage("nailButton2", ui, "btn_wrench", {}, {110, 110});
  // Here the wheel can be repaired at any time once the vehicle is up: the button comes with the
  // repair page. The dump truck has steel stuck on it besides the wood.
  Ref<GameObject> withPage;
  if (scene == "Builder2" || scene == "Fire2" || scene == "Cem2") withPage = m.NailButton;
  if (dump) withPage = steelPieces(ui);
  // The wheel buttons sit on the raised vehicle's wheels: front for the first close-up, rear for
  // the second.
  Ref<AssemblyManagerNew> owner(&m);
  m.Part2->addComponent<EnableTrigger>()->shown = [owner, withPage] {
    if (owner->Part1->activeSelf()) return;  // still building the bay
    Ref<GameObject> body = owner->DentedCar->child(0);
    owner->NailButton->transform().setPosition(body->child(0)->transform().position());
    owner->nailButton2->transform().setPosition(body->child(1)->transform().position());
    if (withPage) withPage->setActive(true);
  };
  for (auto* nail : {&m.NailButton, &m.nailButton2}) {
    auto b = (*nail)->addComponent<Button>();
    answerTouch(b);
    pulseWhileIdle(*nail, true);
  }
  m.NailButton->getComponent<Button>()->onClick.push_back(
      bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::NailButtonClick));
  m.nailButton2->getComponent<Button>()->onClick.push_back(
      bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::NailButtonClick2));
  CloseUp second = closeUp("NiailZoomPopUp2", ui, m.Nuts2, m.Wrench2, m.NutArrow2, !dump);
  m.NiailZoomPopUp2 = second.popup;
  turnWrench(m, m.Wrench2);
  CloseUp first = second;
  if (dump) {
    m.Nuts = m.Nuts2;
    m.Wrench = hiddenImage("Wrench", m.Nuts[0], "tool_wrench", {0, 0}, {220, 110});
    m.NutArrow = hiddenImage("NutArrow", m.Nuts[0], "hint_arrow", {0, 80}, {96, 96});
    notTouchable(m.NutArrow);
  } else {
    first = closeUp("NiailZoomPopUp", ui, m.Nuts, m.Wrench, m.NutArrow, true);
  }
  m.NiailZoomPopUp = first.popup;
  notTouchable(m.Wrench);
  tapNuts(m, m.Nuts);
  Ref<AssemblyManagerNew> mgr(&m);
  // What slides in beside a close-up comes below the hold buttons' place.
  auto side = createUIObject("CloseUpSide", ui, {10, 10}, {0, -140});
  m.NewTyre = image("NewTyre", side, "tyre_new", kOffLeftUI, {240, 240});
  fitOnTap(m.NewTyre, [mgr] { return wheelOf(mgr->NiailZoomPopUp); }, [mgr] { mgr->ZoomOut(); });
  m.NewTyre2 = image("NewTyre2", side, "tyre_new", kOffLeftUI, {240, 240});
  fitOnTap(m.NewTyre2, [mgr] { return wheelOf(mgr->NiailZoomPopUp2); }, [mgr] { mgr->ZoomOut2(); });
  m.NewTyreHand = hiddenImage("NewTyreHand", ui, "hint_hand", {-230, -220}, {100, 120});
  notTouchable(m.NewTyreHand);
  m.OkTyre = art("tyre_new");
  m.frontTyre = sprite("frontTyre", {}, "tyre_old", {kOffRight, -2, 0}, {1, 1}, order::kVehicle + 6);
  sprite("NewFrontTyre", m.frontTyre, "tyre_new", {}, {1, 1}, order::kVehicle + 6)->setActive(false);
  if (dump) {  // over the dump truck's front wheel, which it replaces
    Ref<GameObject> wheel = m.Cars[1]->child(0)->child(0);
    m.frontTyre->setParent(wheel->parent());
    m.frontTyre->transform().setLocalPosition(wheel->transform().localPosition());
    m.frontTyre->getComponent<SpriteRenderer>()->size = wheel->getComponent<SpriteRenderer>()->size;
    m.frontTyre->child(0)->getComponent<SpriteRenderer>()->size = wheel->getComponent<SpriteRenderer>()->size;
  }
  m.stair = m.Cars[2]->child(0)->child(2)->findChild("truck_fire_ladder")->getComponent<SpriteRenderer>();
  m.stairpng = art("truck_fire_ladder");
  if (scene == "Fire2") m.stair->sprite = art("truck_fire_ladder_broken");

  // The hammer and its nails (the mixer's and the tanker's bays), the hot water for the tanker's hub.
  m.Hammer = image("Hammer", side, "tool_hammer", kOffLeftUI, {180, 180});
  notTouchable(m.Hammer);
  triggerCircle(m.Hammer, 60);
  if (scene == "Oil2") oilSpots(m, first.seat);  // under the nails, clear of where they are struck
  if (scene == "Cem2" || scene == "Oil2") nails(m, first.seat);
  m.HandsIndications = hiddenImage("HandsIndications", ui, "hint_hand", {120, -70}, {100, 120});
  notTouchable(m.HandsIndications);
  m.HotWater = createUIObject("HotWater", side, {180, 180}, kOffLeftUI);
  m.PaintT = image("PaintT", m.HotWater, "tool_hot_water", {0, 0}, {180, 180});
  notTouchable(m.PaintT);
  triggerCircle(m.PaintT, 50);
  m.PaintT->addComponent<Drag>()->isStop = true;

  // Dents and paint: the dent machine pulls each dent it meets, the roller paints where it goes.
  dents(m);
  m.DentMachine = sprite("DentMachine", {}, "tool_dent_puller", {kOffRight, 1.65f, 0}, {1.6f, 1.6f}, order::kTools);
  m.DentMachine->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(m.DentMachine, {1.4f, 1.4f});
  m.DentMachine->addComponent<Drag>();
  auto pull = workingEnd("Head", m.DentMachine, {0, -0.55f, 0}, "dent");
  pull->enter = [mgr](Ref<GameObject> dent) {
    auto hold = dent->getComponent<CircleCollider2D>();
    if (!hold->enabled()) return;
    hold->setEnabled(false);
    SoundManager::Instance->MachineSound->play();
    mgr->DentTouch(dent);
  };
  GameObject::create("Cable", m.DentMachine);
  GameObject::create("Pull", m.DentMachine)->addComponent<Animation>()->playAutomatically = false;
  m.paintTool = sprite("paintTool", {}, "tool_paint_roller", {kOffRight, -2.14f, 0}, {1.4f, 1.4f}, order::kTools);
  m.paintTool->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  triggerBox(m.paintTool, {1.4f, 1.4f});
  m.paintTool->addComponent<Drag>();
  // A dent takes a few strokes of the roller.
  auto stroke = workingEnd("Roller", m.paintTool, {0, 0.35f, 0}, "mask");
  stroke->enter = [mgr](Ref<GameObject> mask) {
    mask->getComponent<SpriteMask>()->setEnabled(false);
    mask->getComponent<CircleCollider2D>()->setEnabled(false);
    mgr->MaskCollider();
  };
}

}  // namespace scenes
