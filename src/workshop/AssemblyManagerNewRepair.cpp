// The repair stages of the workshop: the x-ray scan, carrying debris to the bin with the pluckers,
// the two nut close-ups with their tyre swaps, the hammer, the paint spots, the dents and the paint.
// A plucker's jaw (its child 0) is tagged "busy" while it carries a piece. A close-up's child 0 is
// its panel; panel child 0 the wheel, whose child 0 is the tyre seat and child 1 the old tyre.
#include "animation/Rotate.h"
#include "levels/Drag.h"
#include "platform/audio/Handheld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace {

constexpr Vec3 kShake{0.05f, 0.05f, 0};
constexpr Vec3 kParked{20, 1.5f, 0};
// Same x as the bin's working place in HideXray, so it sinks straight down.
constexpr Vec3 kBinAway{-5.44f, -5, 0};
constexpr Vec3 kTyreIn{-390, -80, 0};
constexpr Vec3 kOldTyreOut{1000, -90, 0};
constexpr Vec3 kOldTyreBack{5, -90, 0};
constexpr Vec3 kCloseUpOpen{0.73f, 0.73f, 0.73f};
constexpr int kNuts = 4;
// A nut needs about 180 steps to get from 0 to 0.9, and four nuts about 720.
constexpr float kTurnStep = 0.005f;  // progress per wrench step
constexpr float kNutLoose = 0.9f;
constexpr int kHammerHits = 4;
constexpr int kPaintSpots = 2;
constexpr int kDents = 4;
constexpr int kPaintStrokes = 48;

// Needs a close-up that still exists; closeCloseUp destroys it, so code that runs after a wait has
// to test the reference first.
AssemblyManagerNew::Object wheelOf(const AssemblyManagerNew::Object& popup) { return popup->child(0)->child(0); }

void setImage(const AssemblyManagerNew::Object& obj, bool on) { obj->getComponent<Image>()->setEnabled(on); }

// Moves `obj` under `parent`, at its origin.
void attach(const AssemblyManagerNew::Object& obj, const AssemblyManagerNew::Object& parent) {
  // The parent comes first because the local position is measured from it.
  obj->setParent(parent);
  obj->transform().setLocalPosition({});
}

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
  // The third find ends the scan: counts 1 and 2 return here. The counter goes back to 0 because
  // the bin stages count their pieces with it as well.
  if (detectCounter <= 2) return;
  detectCounter = 0;
  startSequence("HideXray", &AssemblyManagerNew::HideXray);
}

// A tool that is done for the scene: no collider, no return, no drag script.
void AssemblyManagerNew::retirePlucker(const Object& tool) {
  tool->getComponent<BoxCollider2D>()->setEnabled(false);
  // After this the tool no longer has the drag script found here, so later code must not rely on
  // finding it.
  auto drag = tool->getComponent<ToolDragNNew>();
  drag->isDone = false;
  drag->setEnabled(false);
  destroy(Ref<Component>(drag));
}

Sequence AssemblyManagerNew::HideXray() {
  // The shake of the last find lasts one second and is over well before the tool leaves. Pluckers
  // and bin follow two seconds after that, five seconds from the last find.
  co_await wait(3);
  DetectionParent->setActive(false);
  // The drag script goes before the tween starts, so that only the tween moves the tool.
  retirePlucker(XRayTool);
  bounceLocal(XRayTool, kParked, 0.5f);
  co_await wait(2);
  bounceLocal(Plucker, {3, -2, 0}, 0.5f);
  bounceLocal(Bin, {-5.44f, -2.25f, 0}, 0.5f);
}

// ---------------------------------------------------------------- debris

void AssemblyManagerNew::placeHand(Vec3 at, bool local) {
  // `local` chooses more than the frame of the position: it also turns the hand by -90 degrees,
  // while a world position sets it upright.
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
  // Marks the jaw as full before anything else happens to the piece.
  jaw->tag = "busy";
  placeHand(hand, true);
  PingPongHand->setActive(true);
  Tween::punchPosition(tool, kShake).time(1);
  Tween::shakeRotation(tool, {0, 0, shake}).time(0.7f);
  Handheld::vibrate();
  Object carried = jaw->child(0);
  // The jaw has one carried object that is used for each piece in turn, so it gets the new picture
  // before it is shown; otherwise the previous piece would appear.
  carried->getComponent<SpriteRenderer>()->sprite = look;
  carried->setActive(true);
  // Hidden and not destroyed, so the picture taken from the piece by reference stays valid.
  piece->setActive(false);
}

void AssemblyManagerNew::WoodTouch(Object piece) {
  pickUp(Plucker, piece, 0.2f, piece->getComponent<SpriteRenderer>()->sprite, {-7.22f, -1.92f, 0});
}

void AssemblyManagerNew::WoodTouch2(Object piece) {
  // The pieces for this tool are UI images, unlike those of WoodTouch, which are sprites in the
  // world; each needs the matching component.
  pickUp(steelTool, piece, 0.3f, piece->getComponent<Image>()->sprite, {-5.72f, -1.92f, 0});
}

// The jaw of `tool` lets its piece fall into the bin; the copy that falls is returned.
Ref<GameObject> AssemblyManagerNew::dropInBin(const Object& tool, int order) {
  PingPongHand->setActive(false);
  sparkAt(*Bin);
  ++detectCounter;
  Object carried = tool->child(0)->child(0);
  // What falls is a copy, since the jaw needs its own object for the next piece. The copy is made
  // while the original is still shown, which is hidden only afterwards.
  Object copy = instantiate(carried, carried->transform().position(), Quat{});
  // As a child of the bin the copy moves with it and is hidden by clearBin.
  copy->setParent(Bin);
  copy->getComponent<SpriteRenderer>()->setSortingOrder(order);
  Tween::moveTo(copy, Bin->transform().position() + Vec3{0, 0.4f, 0}).time(1).ease(Ease::OutBounce);
  carried->setActive(false);
  return copy;
}

void AssemblyManagerNew::clearBin() {
  // The contents vanish as the move begins, so the bin leaves empty. This reaches all direct
  // children of the bin, not only the dropped copies.
  bounceLocal(Bin, kBinAway, 0.5f);
  WoodParent->setActive(false);
  forEachChild(Bin, [](GameObject& piece) { piece.setActive(false); });
}

void AssemblyManagerNew::BinTouch() {
  dropInBin(Plucker, 23);
  // Eight drops only count; the ninth ends the stage. What follows depends on the scene: the nut
  // button in "TruckAssembling" and "Oil2", a second tool in "Dump2", the soap in the three scenes
  // of the table.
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
  // The bin stays in place here, because BinTouch2 drops the second tool's pieces into it.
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
  // One scene is active at a time, so at most one row applies. These scenes have no second round
  // of debris, which is why the steel tool is retired unused.
  for (const HandSpot& spot : kSoapHand) {
    if (!inScene(spot.scene)) continue;
    detectCounter = 0;
    retirePlucker(steelTool);
    bounceLocal(steelTool, kParked, 0.5f);
    celebrate();
    clearBin();
    placeHand(spot.at, false);
    // The hand is only put in position here and stays hidden until a later step shows it.
    PingPongHand->setActive(false);
    startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
  }
}

Sequence AssemblyManagerNew::ShowSteelTool() {
  co_await wait(1);
  bounceLocal(steelTool, {3, -2, 0}, 0.5f);
  // BinTouch2 counts on the same counter and has to start from 0, or it would end before its two
  // pieces are in.
  detectCounter = 0;
}

void AssemblyManagerNew::BinTouch2() {
  // The copy falls for one second and lies in the bin for two more before it is destroyed.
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
  // Nothing else leads into the nuts that are now shown: their close-up's button comes with them.
  nailButton2->setActive(true);
  // Placed from the button's world position, so the hand follows if the button is moved in the
  // scene.
  placeHand(nailButton2->transform().position() - Vec3{0.35f, 0.55f, 0}, false);
  PingPongHand->setActive(true);
}

// ---------------------------------------------------------------- the first nut close-up

void AssemblyManagerNew::openCloseUp(const Object& popup) {
  // The close-up has to be active before its panel grows, or the opening would not be seen.
  popup->setActive(true);
  Tween::scaleTo(popup->child(0), kCloseUpOpen).time(0.5f).ease(Ease::OutBounce);
  Tween::rotateTo(popup->child(0), {}).time(0.5f);
  PingPongHand->setActive(false);
}

// Shrinks a close-up away (spinning once with `spin`) and removes it.
void AssemblyManagerNew::closeCloseUp(const Object& popup, bool spin) {
  if (!popup) return;  // already closed
  Tween::scaleTo(popup->child(0), {}).time(0.5f).ease(Ease::OutBounce);
  if (spin) Tween::rotateTo(popup->child(0), {0, 0, 360}).time(0.5f);
  // The 0.7 seconds outlast the 0.5 second tweens, so the close-up has shrunk completely before it
  // is removed.
  destroy(popup, 0.7f);
}

void AssemblyManagerNew::pointArrow(const Object& arrow, const Object& nut, Sequence (AssemblyManagerNew::*hide)()) {
  if (!arrow) return;
  arrow->setActive(true);
  attach(arrow, nut);
  // `hide` has to be HideArrow or HideArrow2: any other sequence would be started under the second
  // one's name.
  startSequence(hide == &AssemblyManagerNew::HideArrow ? "HideArrow" : "HideArrow2", hide);
}

Sequence AssemblyManagerNew::HideArrow() {
  co_await wait(2);
  // Tested after the wait, because the arrow hangs on a nut and can be gone with its close-up by
  // then.
  if (NutArrow) NutArrow->setActive(false);
}

Sequence AssemblyManagerNew::HideArrow2() {
  co_await wait(2);
  if (NutArrow2) NutArrow2->setActive(false);
}

void AssemblyManagerNew::NailButtonClick() {
  setProgress(0);
  openCloseUp(NiailZoomPopUp);
  NailButton->setActive(false);
  if (NutArrow) NutArrow->setActive(true);
  startSequence("HideArrow", &AssemblyManagerNew::HideArrow);
}

void AssemblyManagerNew::tyreIn(const Object& tyre) {
  Tween::moveTo(tyre, kTyreIn).time(1).ease(Ease::OutBounce).local();
}

void AssemblyManagerNew::rollOldTyreOut(const Object& popup) {
  Object old = wheelOf(popup)->child(1);
  Tween::moveTo(old, kOldTyreOut).time(1).ease(Ease::OutBounce).local();
  // The target of 430 degrees is one full turn and 70 more, reached halfway through the tyre's
  // one-second way out.
  Tween::rotateTo(old, {0, 0, 430}).time(0.5f);
  // The seat can take a tyre only from now on, when the old one is leaving.
  wheelOf(popup)->child(0)->getComponent<BoxCollider2D>()->setEnabled(true);
}

void AssemblyManagerNew::changeNut() {
  // Finishes the nut under the wrench and moves on to the next. Counts 0 to 3 name the nuts; the
  // fourth call raises the count to 4 and goes past the early return to the end of the round.
  Object nut = entry(Nuts, size_t(nutCounter));
  Wrench->transform().setLocalPosition({});
  nut->getComponent<Rotate>()->setEnabled(false);
  // On the first round the nut comes off and disappears. After a tyre swap ZoomOutWait sets
  // `isNut`, and the same nuts are then put back on and stay visible.
  if (!isNut) setImage(nut, false);
  ++nutCounter;
  if (nutCounter < kNuts) {
    Object next = entry(Nuts, size_t(nutCounter));
    attach(Wrench, next);
    // On the second round the images were switched off by the first, so each nut reappears as the
    // wrench reaches it.
    setImage(next, true);
    pointArrow(NutArrow, next, &AssemblyManagerNew::HideArrow);
    return;
  }
  startSequence("ShowAirPumpTool", &AssemblyManagerNew::ShowAirPumpTool);
  // "Builder2" and "Dump2" go through the nuts twice; a count left at 4 would make entry throw on
  // the second round.
  nutCounter = 0;
  showSlider(false);
  Wrench->setActive(false);
  // With the nuts back on, or in the scene that swaps no tyre, the close-up is finished and
  // washing begins.
  if (isNut || inScene("TruckAssembling")) {
    closeCloseUp(NiailZoomPopUp, true);
    showSlider(false);
    startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
    return;
  }
  // Here the old tyre is not rolled out, and the collider switched on is the wheel's own, not the
  // seat's as in the scenes below.
  if (inScene("Dump2")) {
    tyreIn(NewTyre);
    wheelOf(NiailZoomPopUp)->getComponent<BoxCollider2D>()->setEnabled(true);
    if (NewTyreHand) NewTyreHand->setActive(true);
  }
  if (inScene("Builder2") || inScene("Oil2") || inScene("Fire2") || inScene("Cem2")) {
    tyreIn(NewTyre);
    rollOldTyreOut(NiailZoomPopUp);
    if (NewTyreHand) NewTyreHand->setActive(true);
  }
  nutCounter = 0;
}

// ---------------------------------------------------------------- the second nut close-up

void AssemblyManagerNew::NailButtonClick2() {
  // Lets NutRotate work again. The nut count is not touched: hammerDone and the "Fire2" branch of
  // ZoomOutWait set it to 0 before they offer this close-up.
  secondNutsDone_ = false;
  openCloseUp(NiailZoomPopUp2);
  nailButton2->setActive(false);
}

// One step of turning the wrench. Once the four nuts are off, further turning does nothing: the
// tyre that came in must not be sent in a second time.
void AssemblyManagerNew::NutRotate() {
  if (secondNutsDone_) return;
  if (NewTyreHand) NewTyreHand->setActive(false);
  showSlider(true);
  setProgress(progress() + kTurnStep);
  if (progress() < kNutLoose) return;
  // Emptied before the nut changes, so the next nut needs the full turning again.
  setProgress(0);
  changeNut2();
}

// Touches a nut only while the count names one: a close-up may hold fewer than four.
void AssemblyManagerNew::changeNut2() {
  // With three nuts, calls one to three each remove one, and the third returns below because no
  // nut 3 exists. The fourth call skips this block, raises the count to 4 and ends the round.
  if (nutCounter >= 0 && size_t(nutCounter) < Nuts2.size()) {
    Object nut = Nuts2[size_t(nutCounter)];
    Wrench2->transform().setLocalPosition({});
    nut->getComponent<Rotate>()->setEnabled(false);
    setImage(nut, false);
  }
  ++nutCounter;
  if (nutCounter < kNuts) {
    if (size_t(nutCounter) >= Nuts2.size()) return;
    Object next = Nuts2[size_t(nutCounter)];
    attach(Wrench2, next);
    pointArrow(NutArrow2, next, &AssemblyManagerNew::HideArrow2);
    return;
  }
  secondNutsDone_ = true;
  showSlider(false);
  Wrench2->setActive(false);
  if (inScene("TruckAssembling")) {
    closeCloseUp(NiailZoomPopUp, true);
    showSlider(false);
    startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
  }
  if (inScene("Dump2")) {
    tyreIn(NewTyre);
    wheelOf(NiailZoomPopUp)->getComponent<BoxCollider2D>()->setEnabled(true);
    if (NewTyreHand) NewTyreHand->setActive(true);
  }
  if (inScene("Builder2") || inScene("Oil2") || inScene("Fire2") || inScene("Cem2")) {
    // This tyre may still be inactive, and it has to be shown before it slides in. It belongs to
    // the second close-up, whose old tyre is the one to leave.
    NewTyre2->setActive(true);
    tyreIn(NewTyre2);
    rollOldTyreOut(NiailZoomPopUp2);
  }
}

// ---------------------------------------------------------------- tyre swaps

void AssemblyManagerNew::ZoomOut() {
  if (inScene("Fire2")) {
    stair->sprite = stairpng;
    stair->transform().setLocalEulerAngles({0, 0, -40});
  }
  if (NewTyreHand) NewTyreHand->setActive(false);
  NewTyre->setActive(false);
  // The tyre disappears at once; the next stage is chosen in the sequence, after its waits.
  startSequence("ZoomOutWait", &AssemblyManagerNew::ZoomOutWait);
}

void AssemblyManagerNew::placeWrenchOnFirstNut() {
  // Starts the nuts over for putting them back on. Only the first is made visible here, and
  // changeNut shows the others one at a time.
  nutCounter = 0;
  Object first = entry(Nuts, 0);
  first->setActive(true);
  Wrench->setActive(true);
  attach(Wrench, first);
  setImage(first, true);
}

Sequence AssemblyManagerNew::ZoomOutWait() {
  // Two seconds to the particles, two more to the next stage. "Builder2" and "Dump2" put the nuts
  // back on, "Cem2" and "Oil2" bring the hammer, "Fire2" offers the second close-up, and any other
  // scene goes to the soap.
  co_await wait(2);
  celebrate();
  NewTyre->setActive(false);
  bool dump = inScene("Dump2"), builder = inScene("Builder2"), cem = inScene("Cem2"), oil = inScene("Oil2"),
       fire = inScene("Fire2");
  if (dump) {
    frontTyre->child(0)->setActive(true);
    frontTyre->getComponent<SpriteRenderer>()->setEnabled(false);
  }
  // The close-up may have been destroyed during the wait, and then there is no wheel to look up.
  Object oldTyre = NiailZoomPopUp ? wheelOf(NiailZoomPopUp)->child(1) : Object{};
  if (builder) {
    Tween::moveTo(oldTyre, kOldTyreBack).time(1).ease(Ease::OutBounce).local();
    Tween::rotateTo(oldTyre, {}).time(0.5f);
  }
  co_await wait(2);
  if (!(fire || builder || cem || dump || oil)) startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
  if (fire) {
    nailButton2->setActive(true);
    PingPongHand->transform().setLocalPosition({-0.51f, -2.27f, 0});
    PingPongHand->setActive(true);
    nutCounter = 0;
    setProgress(0);
  }
  // The four scenes excluded here still work inside the first close-up, with nuts or hammer, so it
  // must stay open for them.
  if (!(builder || cem || dump || oil)) {
    closeCloseUp(NiailZoomPopUp, false);
    showSlider(false);
  }
  if (builder || dump) {
    placeWrenchOnFirstNut();
    if (builder) Tween::moveTo(oldTyre, kOldTyreBack).time(1).ease(Ease::OutBounce).local();
    if (dump) Tween::moveTo(wheelOf(NiailZoomPopUp)->child(0), {}).time(0.5f).ease(Ease::OutBounce).local();
    // From here changeNut leaves the nuts visible and finishes with the soap instead of another
    // tyre swap.
    isNut = true;
  }
  if (cem || oil) {
    Tween::moveTo(Hammer, kTyreIn).time(1).ease(Ease::OutBounce).local();
    if (NewTyreHand) NewTyreHand->setActive(false);
    HandsIndications->setActive(true);
    showSlider(false);
  }
}

void AssemblyManagerNew::ZoomOut2() {
  if (frontTyre2) frontTyre2->sprite = OkTyre;
  // Hides the nuts together with the object they share as parent. Unlike changeNut2, this needs at
  // least one entry in `Nuts2` and throws on an empty list.
  entry(Nuts2, 0)->parent()->setActive(false);
  startSequence("ZoomWait2", &AssemblyManagerNew::ZoomWait2);
}

Sequence AssemblyManagerNew::ZoomWait2() {
  co_await wait(0.5f);
  celebrate();
  NewTyre2->setActive(false);
  // Only its wheel is hidden by now: its empty panel would cover the bay for good.
  closeCloseUp(NiailZoomPopUp2, false);
  showSlider(false);
  startSequence("ShowAirPumpTool", &AssemblyManagerNew::ShowAirPumpTool);
}

// ---------------------------------------------------------------- the air pump's placement

Sequence AssemblyManagerNew::ShowAirPumpTool() {
  co_await wait(0.5f);
  SoundManager::Instance->CleaningSound->stop();
  // The wet drops and the cloth clear the way for the pump, unless the cloth has wiping still to
  // do: that stage could no longer end.
  if (!clothAtWork()) {
    setSpots(WaterBubbleParent, false, false);
    Tween::moveTo(ClothTool, {20, -2.18f, 0}).time(1).ease(Ease::Linear);
  }
  AirPumpButton->setActive(true);
  PingPongHand->setActive(false);
  PingPongHand->transform().setLocalPosition({3.2f, -3, 0});
  PingPongHand->transform().setLocalEulerAngles({});
  pumpReposition();
}

void AssemblyManagerNew::pumpReposition() {
  // ShowAirPumpTool gets here without a press, so the mark and the spark go to whichever button
  // was selected last, if there is one.
  pressMark();
  sparkAtPressed();
  AirPumpButton->setActive(true);
  // The goal is a world position read once, beside the vehicle's air point: with that point at (2,
  // 1) the pump goes to (3.5, 0.5). A vehicle moved later does not take the pump along.
  Tween::moveTo(AirPump, AirFillPos->transform().position() + Vec3{1.5f, -0.5f, 0}).time(1).ease(Ease::Linear);
  showSlider(false);
  setProgress(0);
}

// ---------------------------------------------------------------- the hammer

// Each nail counts once the hammer has come down on it; the fourth hit ends the stage, later
// calls (a nail struck again) change nothing.
void AssemblyManagerNew::HammerCollider(Object nail) {
  if (hammerCounter >= kHammerHits) return;
  nail->getComponent<Animator>()->setEnabled(true);
  setImage(Hammer, false);
  if (NewTyreHand) NewTyreHand->setActive(false);
  ++hammerCounter;
  if (hammerCounter < kHammerHits) {
    // Hits one to three bring the hammer back after two seconds. The fourth does not, so its
    // picture stays hidden while the stage ends.
    startSequence("HammerReenable", &AssemblyManagerNew::HammerReenable);
    return;
  }
  hammerDone();
}

Sequence AssemblyManagerNew::HammerReenable() {
  co_await wait(2);
  setImage(Hammer, true);
  Hammer->getComponent<CircleCollider2D>()->setEnabled(true);
}

void AssemblyManagerNew::hammerDone() {
  if (NewTyreHand) NewTyreHand->setActive(false);
  // In "Oil2" the work goes on in the same close-up with the next tool, so it stays open and the
  // second nuts are not offered here.
  if (inScene("Oil2")) {
    if (NewTyreHand) NewTyreHand->setActive(true);
    Hammer->setActive(false);
    Tween::moveTo(HotWater, kTyreIn).time(1).ease(Ease::OutBounce).local();
    return;
  }
  nailButton2->setActive(true);
  PingPongHand->transform().setLocalPosition({1.17f, -2.27f, 0});
  PingPongHand->setActive(true);
  // The second close-up goes on from this count, and its wrench from this progress; both have to
  // be 0 before its button is pressed.
  nutCounter = 0;
  setProgress(0);
  closeCloseUp(NiailZoomPopUp, false);
  showSlider(false);
  Hammer->setActive(false);
}

// ---------------------------------------------------------------- paint spots

// The second spot ends the stage once; a third would close the close-up and start the soap twice.
void AssemblyManagerNew::PaintCollider(Object spot) {
  if (NewTyreHand) NewTyreHand->setActive(false);
  setImage(spot, true);
  spot->child(0)->setActive(false);
  ++painCount;
  // Compared for equality, so a third spot is still painted and counted but starts nothing.
  if (painCount == kPaintSpots) startSequence("waitforpaint", &AssemblyManagerNew::waitforpaint);
}

Sequence AssemblyManagerNew::waitforpaint() {
  co_await wait(2);
  PaintT->getComponent<CircleCollider2D>()->setEnabled(false);
  auto drag = PaintT->getComponent<Drag>();
  // The flags stop the drag script before the tween takes the tool away. The script itself stays
  // on the tool, unlike in retirePlucker.
  drag->isDone = false;
  drag->isStop = true;
  Tween::moveTo(PaintT, {5000, -80, 0}).time(1).ease(Ease::OutBounce).local();
  closeCloseUp(NiailZoomPopUp, false);
  showSlider(false);
  startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
}

// ---------------------------------------------------------------- dents and paint

void AssemblyManagerNew::ShowDentMMMM() {
  pressMark({1, 1, 1});
  startSequence("ShowDentMachine", &AssemblyManagerNew::ShowDentMachine);
}

Sequence AssemblyManagerNew::ShowDentMachine() {
  celebrate();
  co_await wait(1);
  PingPongHand->setActive(false);
  Tween::moveTo(DentMachine, {4.59f, 1.65f, 0}).time(1).ease(Ease::Linear);
  // Arms the dents as the machine sets off and shows child 0 of each, which stays on until
  // MaskCollider hides it. Each dent needs a circle collider and at least this one child.
  forEachChild(DentParent, [](GameObject& dent) {
    dent.getComponent<CircleCollider2D>()->setEnabled(true);
    dent.child(0)->setActive(true);
  });
  setProgress(0);
}

// The fourth dent retires the machine and brings the roller, once.
void AssemblyManagerNew::DentTouch(Object dent) {
  ++dentCounter;
  sparkAt(*dent);
  // The picture changes on each touch, but only the fourth goes on past the test below; a fifth
  // makes the count 5 and returns there too.
  dent->getComponent<SpriteRenderer>()->sprite = DentSprite;
  DentMachine->child(2)->getComponent<Animation>()->play();
  if (dentCounter != kDents) return;
  DentMachine->getComponent<BoxCollider2D>()->setEnabled(false);
  auto drag = DentMachine->getComponent<Drag>();
  drag->isDone = true;
  drag->isStop = true;
  drag->setEnabled(false);
  SelectPaint();
}

void AssemblyManagerNew::SelectPaint() {
  // Needs at least four dents, each with a child 1, and at least one colour: `at` throws on an
  // empty list. The colour is in place a second before ShowDentMachinePaint switches the layers
  // on.
  for (size_t i = 0; i < kDents; ++i)
    DentParent->child(i)->child(1)->getComponent<SpriteRenderer>()->sprite = DentColors.at(0);
  startSequence("ShowDentMachinePaint", &AssemblyManagerNew::ShowDentMachinePaint);
}

Sequence AssemblyManagerNew::ShowDentMachinePaint() {
  co_await wait(1);
  DentMachine->setActive(false);
  Tween::moveTo(paintTool, {4.4f, 1.58f, 0}).time(1).ease(Ease::Linear);
  forEachChild(DentParent, [](GameObject& dent) {
    // The dents stop reacting to contacts now, before painting starts.
    dent.getComponent<CircleCollider2D>()->setEnabled(false);
    for (size_t layer = 0; layer < 3; ++layer) dent.child(layer)->setActive(true);
    // From here the dent's own picture is drawn only where a sprite mask covers it.
    dent.getComponent<SpriteRenderer>()->maskInteraction = MaskInteraction::VisibleInsideMask;
  });
}

// The 48th stroke finishes the paint and calls the fuel machine in; later strokes change nothing.
void AssemblyManagerNew::MaskCollider() {
  ++maskCounter;
  if (maskCounter != kPaintStrokes) return;
  // Dragging is stopped before the roller is sent away, so that the two do not both move it.
  paintTool->getComponent<Drag>()->isStop = true;
  paintTool->getComponent<BoxCollider2D>()->setEnabled(false);
  Tween::moveTo(paintTool, {20, -2.14f, 0}).time(1).ease(Ease::Linear);
  // Removes only layer 0 of each dent; the painted layers above it remain.
  forEachChild(DentParent, [](GameObject& dent) { dent.child(0)->setActive(false); });
  PetrolButton->setActive(true);
  setProgress(0);
  showSlider(true);
  isMachine = true;
  rollMachineUp({-0.1f, -0.5f, 0});
  startSequence("HideButton34", &AssemblyManagerNew::HideButton34);
}

Sequence AssemblyManagerNew::HideButton34() {
  co_await wait(1);
  // One button shrinks after another, half a second each: with eight buttons the bar is gone five
  // seconds after the start. The loop is suspended between buttons, so `ToolButtons` must not
  // change size while it runs.
  for (auto& button : ToolButtons) {
    Tween::scaleTo(button, {}).time(0.5f);
    co_await wait(0.5f);
  }
  // Switched off last, or the shrinking would not be seen. The buttons are taken to share the
  // parent of slot 0, and an empty list throws here.
  entry(ToolButtons, 0)->parent()->setActive(false);
}
