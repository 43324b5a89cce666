// The repair stages of the workshop: the x-ray scan and carrying debris to the bin with the
// pluckers. A plucker's jaw (its child 0) is tagged "busy" while it carries a piece.
#include "platform/audio/Handheld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace {

constexpr Vec3 kShake{0.05f, 0.05f, 0};
constexpr Vec3 kParked{20, 1.5f, 0};
constexpr Vec3 kBinAway{-5.44f, -5, 0};

void bounceLocal(const AssemblyManagerNew::Object& obj, Vec3 to, float seconds) {
  Tween::moveTo(obj, to).time(seconds).ease(Ease::OutBounce).local();
}

}  // namespace

// ---------------------------------------------------------------- the x-ray

void AssemblyManagerNew::DetectItem() {
  ++detectCounter;
  Tween::punchPosition(XRayTool, kShake).time(1);
  Tween::shakeRotation(XRayTool, {0, 0, 0.2f}).time(0.7f);
  Handheld::vibrate();
  if (detectCounter <= 2) return;
  detectCounter = 0;
  startSequence("HideXray", &AssemblyManagerNew::HideXray);
}

// A tool that is done for the scene: no collider, no return, no drag script.
void AssemblyManagerNew::retirePlucker(const Object& tool) {
  tool->getComponent<BoxCollider2D>()->setEnabled(false);
  auto drag = tool->getComponent<ToolDragNNew>();
  drag->isDone = false;
  drag->setEnabled(false);
  destroy(Ref<Component>(drag));
}

Sequence AssemblyManagerNew::HideXray() {
  co_await wait(3);
  DetectionParent->setActive(false);
  retirePlucker(XRayTool);
  bounceLocal(XRayTool, kParked, 0.5f);
  co_await wait(2);
  bounceLocal(Plucker, {3, -2, 0}, 0.5f);
  bounceLocal(Bin, {-5.44f, -2.25f, 0}, 0.5f);
}

// ---------------------------------------------------------------- debris

void AssemblyManagerNew::placeHand(Vec3 at, bool local) {
  if (local) {
    PingPongHand->transform().setLocalPosition(at);
    PingPongHand->transform().setLocalEulerAngles({0, 0, -90});
  } else {
    PingPongHand->transform().setPosition(at);
    PingPongHand->transform().setLocalEulerAngles({});
  }
}

// The empty jaw of `tool` takes `piece`, showing `look` in its child 0.
void AssemblyManagerNew::pickUp(const Object& tool, const Object& piece, float shake, const Sprite& look, Vec3 hand) {
  Object jaw = tool->child(0);
  jaw->tag = "busy";
  placeHand(hand, true);
  PingPongHand->setActive(true);
  Tween::punchPosition(tool, kShake).time(1);
  Tween::shakeRotation(tool, {0, 0, shake}).time(0.7f);
  Handheld::vibrate();
  Object carried = jaw->child(0);
  carried->getComponent<SpriteRenderer>()->sprite = look;
  carried->setActive(true);
  piece->setActive(false);
}

void AssemblyManagerNew::WoodTouch(Object piece) {
  pickUp(Plucker, piece, 0.2f, piece->getComponent<SpriteRenderer>()->sprite, {-7.22f, -1.92f, 0});
}

void AssemblyManagerNew::WoodTouch2(Object piece) {
  pickUp(steelTool, piece, 0.3f, piece->getComponent<Image>()->sprite, {-5.72f, -1.92f, 0});
}

// The jaw of `tool` lets its piece fall into the bin; the copy that falls is returned.
Ref<GameObject> AssemblyManagerNew::dropInBin(const Object& tool, int order) {
  PingPongHand->setActive(false);
  sparkAt(*Bin);
  ++detectCounter;
  Object carried = tool->child(0)->child(0);
  Object copy = instantiate(carried, carried->transform().position(), Quat{});
  copy->setParent(Bin);
  copy->getComponent<SpriteRenderer>()->setSortingOrder(order);
  Tween::moveTo(copy, Bin->transform().position() + Vec3{0, 0.4f, 0}).time(1).ease(Ease::OutBounce);
  carried->setActive(false);
  return copy;
}

void AssemblyManagerNew::clearBin() {
  bounceLocal(Bin, kBinAway, 0.5f);
  WoodParent->setActive(false);
  forEachChild(Bin, [](GameObject& piece) { piece.setActive(false); });
}

void AssemblyManagerNew::BinTouch() {
  dropInBin(Plucker, 23);
  if (detectCounter < 9) return;
  detectCounter = 0;
  retirePlucker(Plucker);
  bounceLocal(Plucker, kParked, 0.5f);
  celebrate();
  bool oil = inScene("Oil2");
  if (inScene("TruckAssembling") || oil) {
    NailButton->setActive(true);
    placeHand(oil ? Vec3{1.15f, -1, 0} : Vec3{0.74f, -1.92f, 0}, false);
    PingPongHand->setActive(true);
    clearBin();
  }
  if (inScene("Dump2")) {
    PingPongHand->transform().setPosition({1.21f, -1.92f, 0});
    startSequence("ShowSteelTool", &AssemblyManagerNew::ShowSteelTool);
  }
  struct HandSpot {
    const char* scene;
    Vec3 at;
  };
  static constexpr HandSpot kSoapHand[] = {
      {"Builder2", {-3.1f, -1.3f, 0}}, {"Fire2", {-5.27f, 0.43f, 0}}, {"Cem2", {1.34f, -0.55f, 0}}};
  for (const HandSpot& spot : kSoapHand) {
    if (!inScene(spot.scene)) continue;
    detectCounter = 0;
    retirePlucker(steelTool);
    bounceLocal(steelTool, kParked, 0.5f);
    celebrate();
    clearBin();
    placeHand(spot.at, false);
    PingPongHand->setActive(false);
    startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
  }
}

Sequence AssemblyManagerNew::ShowSteelTool() {
  co_await wait(1);
  bounceLocal(steelTool, {3, -2, 0}, 0.5f);
  detectCounter = 0;
}

void AssemblyManagerNew::BinTouch2() {
  destroy(dropInBin(steelTool, 22), 3);
  if (detectCounter < 2) return;
  steelTool->getComponent<BoxCollider2D>()->setEnabled(false);
  bounceLocal(steelTool, {3, -20, 0}, 0.5f);
  bounceLocal(Bin, {-5.44f, -25, 0}, 0.5f);
  Bin->getComponent<SpriteRenderer>()->setSortingOrder(220);
  for (auto& nut : Nuts2) nut->setActive(true);
  detectCounter = 0;
  steelTool->setActive(false);
  bounceLocal(steelTool, kParked, 0.5f);
  celebrate();
}
