// The washing and cleaning stages of the workshop: soap, rinse, drying, the sponge under the
// rollers, the mirror cloths, the second wash pass, sweeping, wiping, cobwebs and the blower.
// A spot is armed while its collider is on and visible while its sprite renderer is on.
#include <algorithm>
#include <functional>

#include "animation/MoveHelperGen.h"
#include "animation/Rotate.h"
#include "animation/ScaleHelper2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolDrag1.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace {

constexpr Vec3 kParkedLeft{-20, 2, 0};
constexpr float kWiped = 0.1f;  // a spot faded to this opacity is wiped away

AudioSource& cleaningSound() { return *SoundManager::Instance->CleaningSound; }
AudioSource& rollerSound() { return *SoundManager::Instance->RollerSound; }

void playCleaningUnlessPlaying() {
  if (!cleaningSound().isPlaying()) cleaningSound().play();
}

void setShown(GameObject& spot, bool on) { spot.getComponent<SpriteRenderer>()->setEnabled(on); }
void setArmed(GameObject& spot, bool on) { spot.getComponent<Collider2D>()->setEnabled(on); }
bool hidden(const GameObject& spot) { return !spot.getComponent<SpriteRenderer>()->enabled(); }
bool disarmed(const GameObject& spot) { return !spot.getComponent<Collider2D>()->enabled(); }

void moveLinear(const AssemblyManagerNew::Object& obj, Vec3 to, float seconds) {
  Tween::moveTo(obj, to).time(seconds).ease(Ease::Linear);
}

// How many spots of `set` are done by `done`.
int doneSpots(const GameObject& set, const std::function<bool(const GameObject&)>& done) {
  int count = 0;
  for (size_t i = 0; i < set.childCount(); ++i)
    if (done(*set.child(i))) ++count;
  return count;
}

// The spots of `spot`'s set (its siblings with its tag) that a wipe has faded out and hidden.
int wipedSpots(const GameObject& spot) {
  const GameObject* set = spot.parentPtr();
  if (!set) return 0;
  return doneSpots(*set, [&](const GameObject& other) {
    return other.tag == spot.tag && hidden(other) && other.getComponent<SpriteRenderer>()->color().a <= kWiped;
  });
}

}  // namespace

// The tool must carry both a BoxCollider2D and a ToolDragNNew. It stays active and visible where
// it is; callers follow up with a tween that takes it away.
void AssemblyManagerNew::retireTool(const Object& tool, ToolFlag flag) {
  tool->getComponent<BoxCollider2D>()->setEnabled(false);
  auto drag = tool->getComponent<ToolDragNNew>();
  (flag == ToolFlag::Stop ? drag->isStop : drag->isDone) = true;
  drag->setEnabled(false);
}

// A tool that a stage calls in takes presses again, whichever stage retired or locked it before:
// the second wash pass, a slot pressed twice.
void AssemblyManagerNew::releaseTool(const Object& tool) {
  tool->getComponent<BoxCollider2D>()->setEnabled(true);
  auto drag = tool->getComponent<ToolDragNNew>();
  // Both flags are cleared because either may be set: SoapCounter retires the soap with Stop,
  // while SoapCounter2 sets Done and then Stop on the same tool.
  drag->isStop = false;
  drag->isDone = false;
  drag->setEnabled(true);
}

// The two switches are independent. Armed false with shown true leaves the picture in place but
// ends the counting; this is how finished soap stays visible until it is rinsed.
void AssemblyManagerNew::setSpots(const Object& spots, bool armed, bool shown) {
  forEachChild(spots, [&](GameObject& spot) {
    setArmed(spot, armed);
    setShown(spot, shown);
  });
}

// Drops waiting to be dried, or the mirror's dust, are armed for the cloth.
bool AssemblyManagerNew::clothAtWork() const {
  for (const Object& spots : {WaterBubbleParent, MirrorDust})
    if (spots && doneSpots(*spots, [](const GameObject& spot) { return !disarmed(spot); }) > 0) return true;
  return false;
}

// One more spot of a set of n done; the stage completes once `counter` reaches n - `margin`.
bool AssemblyManagerNew::counted(int& count, const Object& spots, int margin, bool step) {
  // The caller owns the counter and must zero it between stages that share it; nothing here resets
  // it.
  ++count;
  int n = int(spots->childCount());
  // With 20 spots each call adds 0.05 to the bar. The test on n keeps an empty set from dividing
  // by zero.
  if (step && n > 0) setProgress(progress() + 1.0f / float(n));
  // With 20 spots and a margin of 3 this turns true at the 17th call, so a few hard-to-reach spots
  // cannot hold up the stage. It stays true on later calls, so callers disarm or destroy the
  // remaining spots to keep the finish from running again.
  return count >= n - margin;
}

// ---------------------------------------------------------------- soap and rinse

// Called in again once the soap is on, the soap comes but arms no spots: the water gun would find
// foam to rinse before the shower, or rinsed spots again.
Sequence AssemblyManagerNew::ShowSoapTool() {
  if (NewTyreHand) NewTyreHand->setActive(false);
  Tween::moveTo(SoapTool, {4.39f, 1.83f, 0}).time(1).ease(Ease::OutBounce).local();
  releaseTool(SoapTool);
  if (!soapOn_) forEachChild(SoapBubblesParen, [](GameObject& spot) { setArmed(spot, true); });
  co_await wait(1);
}

// Once the soap is on, more soap on foam being rinsed leaves it for the water gun (its contact took
// the spot's collider off), instead of ending the soap again and taking every spot from the rinse.
void AssemblyManagerNew::SoapCounter() {
  if (soapOn_) {
    bool rinsing = doneSpots(*SoapBubblesParen, [](const GameObject& spot) { return !disarmed(spot); }) > 0;
    if (rinsing)
      forEachChild(SoapBubblesParen, [](GameObject& spot) {
        if (!hidden(spot)) setArmed(spot, true);
      });
    return;
  }
  bool done = counted(soapCounter, SoapBubblesParen, 3, true);
  showSlider(true);
  if (!done) return;
  soapOn_ = true;
  DustParent3->setActive(false);
  setProgress(0);
  setSpots(SoapBubblesParen, false, true);
  retireTool(SoapTool, ToolFlag::Stop);
  Tween::moveTo(SoapTool, {20, 1.5f, 0}).time(0.2f).ease(Ease::Linear).local();
  openSlot(2);
  showSlider(false);
}

void AssemblyManagerNew::StartShower() {
  pressMark({1.15f, 1.15f, 1.15f});
  startSequence("ShowWaterTool", &AssemblyManagerNew::ShowWaterTool);
  WaterBubbleParent->setActive(true);
  waterPipes->setActive(true);
  Tween::moveTo(waterPipes, {0.4f, 3.4f, 0}).time(0.5f).ease(Ease::Linear).local();
  Tween::moveTo(Roller1->parent(), {-0.47f, -0.6f, 0}).time(0.5f).ease(Ease::Linear).local();
  RollerButton->setActive(true);
  PingPongHand->transform().setLocalPosition({2.27f, -2.7f, 0});
  PingPongHand->transform().setLocalEulerAngles({0, 0, -90});
}

Sequence AssemblyManagerNew::ShowWaterTool() {
  // The spots are re-armed only after the wait, so the rinse cannot start counting while the pipes
  // and rollers are still moving in.
  co_await wait(2);
  setProgress(0);
  setSpots(SoapBubblesParen, true, true);
  // The rinse counts in waterCounter and the wetted drops in DropCounter, so both start from zero
  // here.
  waterCounter = 0;
  DropCounter = 0;
}

void AssemblyManagerNew::WaterCounter() {
  if (!counted(waterCounter, SoapBubblesParen, 2, true)) return;
  setProgress(0);
  // Destroyed, not just hidden: from here on this set cannot be soaped or rinsed again.
  forEachChild(SoapBubblesParen, [](GameObject& spot) { destroy(Ref<GameObject>(&spot)); });
  retireTool(WaterTool, ToolFlag::Stop);
  moveLinear(WaterTool, {20, 1.5f, 0}, 1);
  startSequence("ShowClothTool", &AssemblyManagerNew::ShowClothTool);
}

// A drop the water gun has wet: it shows, stops counting, and enough of them end the spraying.
bool AssemblyManagerNew::dropWetted(const Object& drop, const Object& drops, bool step) {
  setShown(*drop, true);
  // Disarmed at once, so the same drop is not counted twice.
  setArmed(*drop, false);
  if (!counted(DropCounter, drops, 3, step)) return false;
  setProgress(0);
  DropCounter = 0;
  // Also shows the drops the spray missed, so the drying stage starts from a full set. They stay
  // disarmed until that stage arms them.
  setSpots(drops, false, true);
  return true;
}

void AssemblyManagerNew::WaterCounter2(Object drop) {
  if (dropWetted(drop, WaterBubbleParent, true)) showSlider(false);
}

// ---------------------------------------------------------------- drying

// The vehicle's drops serve both passes; their tag tells the cloth which pass its drying ends, so
// each drying takes it when it starts, whichever pass the child began first.
void AssemblyManagerNew::tagDrops(const char* tag) {
  forEachChild(WaterBubbleParent, [tag](GameObject& drop) { drop.tag = tag; });
}

Sequence AssemblyManagerNew::ShowClothTool() {
  co_await wait(1);
  setProgress(0);
  DropCounter = 0;
  tagDrops("WaterBubble");
  moveLinear(ClothTool, {4.6f, -2.18f, 0}, 1);
  setSpots(WaterBubbleParent, true, true);
  showSlider(false);
  co_await wait(2);
  showSlider(false);
}

// Another stage's start (the broom's, the tyre brush's) zeroes the shared count while the cloth
// dries: the drops it has dried (hidden, no longer armed) still count, this one among them.
void AssemblyManagerNew::keepDriedCount(const Object& drops) {
  int dried = doneSpots(*drops, [](const GameObject& drop) { return hidden(drop) && disarmed(drop); });
  DropCounter = std::max(DropCounter, dried - 1);
}

void AssemblyManagerNew::WaterCounter3() {
  playCleaningUnlessPlaying();
  keepDriedCount(WaterBubbleParent);
  if (!counted(DropCounter, WaterBubbleParent, 2, true)) return;
  cleaningSound().stop();
  setProgress(0);
  DropCounter = 0;
  setSpots(WaterBubbleParent, false, false);
  retireTool(WaterTool, ToolFlag::Stop);
  retireTool(ClothTool, ToolFlag::Stop);
  showSlider(true);
  ClothTool->setActive(true);
  moveLinear(ClothTool, {4.19f, 1.8f, 0}, 1);
  ClothTool->getComponent<BoxCollider2D>()->setEnabled(true);
  auto drag = ClothTool->getComponent<ToolDragNNew>();
  drag->setEnabled(true);
  drag->isStop = false;
  MirroDone();
}

// Locks the cloth through its collider and isStop alone and leaves the drag component enabled.
// When the mirror stage needs the cloth again, clothIn releases it.
void AssemblyManagerNew::MirroDone() {
  celebrate();
  showSlider(false);
  ClothTool->getComponent<BoxCollider2D>()->setEnabled(false);
  ClothTool->getComponent<ToolDragNNew>()->isStop = true;
  moveLinear(ClothTool, {15, 1.8f, 0}, 1);
  openSlot(4);
}

// ---------------------------------------------------------------- the second wash pass

void AssemblyManagerNew::SoapCounter2() {
  if (!counted(soapCounter, SoapBubblesParen2, 3, true)) return;
  setProgress(0);
  retireTool(SoapTool, ToolFlag::Done);
  setSpots(SoapBubblesParen2, false, true);
  retireTool(SoapTool, ToolFlag::Stop);
  Tween::moveTo(SoapTool, {20, 1.5f, 0}).time(0.2f).ease(Ease::Linear).local();
  startSequence("ShowWaterTool2", &AssemblyManagerNew::ShowWaterTool2);
  DustParent2->setActive(false);
  WaterBubbleParent2->setActive(true);
  showSlider(false);
}

Sequence AssemblyManagerNew::ShowWaterTool2() {
  co_await wait(2);
  Tween::moveTo(WaterTool, {2.33f, -2.18f, 0}).time(1).ease(Ease::OutBounce).local();
  forEachChild(SoapBubblesParen2, [](GameObject& spot) { setArmed(spot, true); });
  // Needed because the first pass retired this tool; without it the water tool would slide in but
  // take no presses.
  releaseTool(WaterTool);
  // As in the first pass, the soaped spots serve a second time as the ones to rinse.
  setSpots(SoapBubblesParen2, true, true);
  waterCounter = 0;
  DropCounter = 0;
}

void AssemblyManagerNew::WaterCounterN() {
  if (!counted(waterCounter, SoapBubblesParen2, 2, true)) return;
  setProgress(0);
  forEachChild(SoapBubblesParen2, [](GameObject& spot) { destroy(Ref<GameObject>(&spot)); });
  retireTool(WaterTool, ToolFlag::Done);
  moveLinear(WaterTool, {20, 1.5f, 0}, 1);
  ClothTool->setActive(true);
  tagDrops("WaterBubble2");
  startSequence("ShowClothTool2", &AssemblyManagerNew::ShowClothTool2);
}

// A second way into the sequence that WaterCounterN starts by itself after the rinse.
void AssemblyManagerNew::StartTowel() {
  pressMark();
  startSequence("ShowClothTool2", &AssemblyManagerNew::ShowClothTool2);
}

Sequence AssemblyManagerNew::ShowClothTool2() {
  co_await wait(0.1);
  clothIn();
  setSpots(WaterBubbleParent2, true, true);
  DropCounter = 0;
}

// The drying cloth comes back above the vehicle, pulsing, and can be taken again.
void AssemblyManagerNew::clothIn() {
  // Comes first because WaterCounter3N switches the whole cloth object off when the second pass
  // ends.
  ClothTool->setActive(true);
  ClothTool->getComponent<ScaleHelper2>()->setEnabled(true);
  moveLinear(ClothTool, {4.67f, 1.3f, 0}, 0.5f);
  releaseTool(ClothTool);
}

// The mirror cloth: the drying cloth wipes the mirror's dust, then the second cloth its close-up.
void AssemblyManagerNew::ShowMirrorCloth() {
  pressMark();
  // wipe uses progress as the fade of the current spot and DropCounter as the number of spots
  // done, so both must be zero. A leftover progress of 0.5 would make the first spot jump to an
  // alpha of 0.48.
  setProgress(0);
  DropCounter = 0;
  setSpots(MirrorDust, true, true);
  clothIn();
}

// Counts without moving the bar, unlike WaterCounter2. The result can be dropped because
// dropWetted already resets the counter and disarms the drops.
void AssemblyManagerNew::WaterCounter2N(Object drop) { dropWetted(drop, WaterBubbleParent2, false); }

void AssemblyManagerNew::WaterCounter3N() {
  playCleaningUnlessPlaying();
  keepDriedCount(WaterBubbleParent2);
  if (!counted(DropCounter, WaterBubbleParent2, 2, true)) return;
  setProgress(0);
  DropCounter = 0;
  showSlider(false);
  setSpots(WaterBubbleParent2, false, false);
  retireTool(WaterTool, ToolFlag::Done);
  retireTool(ClothTool, ToolFlag::Done);
  showSlider(true);
  forEachChild(BinItemParnt, [](GameObject& item) {
    item.getComponent<CircleCollider2D>()->setEnabled(true);
    item.getComponent<ScaleHelper2>()->setEnabled(true);
  });
  ClothTool->setActive(false);
  cleaningSound().stop();
  showSlider(false);
}

// ---------------------------------------------------------------- rollers and sponge

void AssemblyManagerNew::StartRoller() {
  rollerSound().play();
  RollerButton->getComponent<ScaleHelper2>()->setEnabled(false);
  Object shower = waterPipes->child(0);
  shower->setActive(true);
  shower->getComponent<ParticleSystem>()->play();
  WaterParticles->setActive(true);
  PingPongHand->setActive(false);
  setRollersRunning(true);
  startSequence("startPip", &AssemblyManagerNew::startPip);
  // The sequence is registered as "RollerAnim" although it runs RollerLoop. StopRoller stops it by
  // that name, so the two strings must stay the same.
  startSequence("RollerAnim", &AssemblyManagerNew::RollerLoop);
  showSlider(false);
  nutCounter = 0;
}

void AssemblyManagerNew::StopRoller() {
  rollerSound().stop();
  // `waterPipes`, whose first child sprays, and `WaterPipes`, which sways, are two different
  // members told apart only by the case of one letter.
  waterPipes->child(0)->setActive(false);
  RollerButton->getComponent<ScaleHelper2>()->setEnabled(true);
  WaterParticles->setActive(false);
  setRollersRunning(false);
  stopSequence("RollerAnim");
}

// The pipes sway and the rollers swing, scrub and spray while the roller button is held.
void AssemblyManagerNew::setRollersRunning(bool on) {
  for (const Object& obj : {WaterPipes, Roller1, Roller2}) obj->getComponent<MoveHelperGen>()->setEnabled(on);
  for (const Object& roller : {Roller1, Roller2}) {
    roller->getComponent<BoxCollider2D>()->setEnabled(on);
    roller->child(0)->setActive(on);
  }
}

Sequence AssemblyManagerNew::startPip() {
  co_await wait(0.2);
  WaterPipes->getComponent<MoveHelperGen>()->setEnabled(true);
}

// Has no end of its own and relies on StopRoller to stop it. The pictures swap every 0.1 s, so a
// full cycle takes 0.2 s.
Sequence AssemblyManagerNew::RollerLoop() {
  for (;;) {
    RollerAnim();
    co_await wait(0.1);
  }
}

// Both rollers show the same picture, the two pictures taking turns.
void AssemblyManagerNew::RollerAnim() {
  const Sprite& look = isAnim ? sp2 : sp1;
  sr1->sprite = look;
  sr2->sprite = look;
  isAnim = !isAnim;
}

void AssemblyManagerNew::DeActivateSponge() { Sponge->setActive(false); }

void AssemblyManagerNew::spongeCollider(Object spot) {
  // The bar is feedback only; the stage ends through dustCounter, not through progress.
  setProgress(progress() + 0.00008f);
  showSlider(true);
  auto look = spot->getComponent<SpriteRenderer>();
  cl = look->color();
  // Each call keeps 99.7% of the alpha, so a spot that starts opaque needs about 305 calls to fall
  // to 0.4, where it counts as clean.
  alphaValue = cl.a * 0.997f;
  cl.a = alphaValue;
  look->setColor(cl);
  if (alphaValue > 0.4f) return;
  ++dustCounter;
  // Disarmed once counted, so one spot cannot supply several of the five that are needed.
  spot->getComponent<CircleCollider2D>()->setEnabled(false);
  if (dustCounter < 5) return;

  showSlider(false);
  rollerSound().stop();
  setProgress(0);
  RollerButton->setActive(false);
  stopRollers();
  // Moving the parent takes the rollers along as one piece. RollerWait, started below, hides it
  // after one second, just as this tween ends.
  Object frame = Roller1->parent();
  moveLinear(frame, kParkedLeft, 1);
  moveLinear(waterPipes, kParkedLeft, 1);
  Sponge->getComponent<BoxCollider2D>()->setEnabled(false);
  // The child still holds the sponge: it stops following the pointer, so it can leave.
  Sponge->getComponent<ToolDrag1>()->isDone = true;
  moveLinear(Sponge, {-10, 2, 0}, 0.5f);
  celebrate();
  rollerSound().stop();
  forEachChild(SoapBubblesParen, [](GameObject& spot) { setShown(spot, false); });
  // Foam is replaced by water drops, already armed for wiping.
  setSpots(WaterBubbleParent, true, true);
  openSlot(3);
  showSlider(false);
  scrollToolBar(1, 0.43f);
  startSequence("RollerWait", &AssemblyManagerNew::RollerWait);
}

// The rollers' colliders and clips, in this order; a roller without its clip ends the list there.
void AssemblyManagerNew::stopRollers() {
  for (const Object& roller : {Roller1, Roller2}) {
    roller->getComponent<BoxCollider2D>()->setEnabled(false);
    auto clip = roller->getComponent<Animation>();
    if (!clip) return;
    clip->setEnabled(false);
  }
}

// The wait lets the frame finish sliding out before it is hidden. CrackCollider starts this too,
// when the rollers are already gone, and then it serves to clear the bar.
Sequence AssemblyManagerNew::RollerWait() {
  co_await wait(1);
  Roller1->parent()->setActive(false);
  showSlider(false);
  setProgress(0);
}

// ---------------------------------------------------------------- wiping

// One physics step of `tool` rubbing `spot`: the shared progress fades the spot; a faded spot
// counts, and `count` of them finish the stage with `done`.
void AssemblyManagerNew::wipe(const Object& tool, const Object& spot, float step, int count,
                              void (AssemblyManagerNew::*done)()) {
  playCleaningUnlessPlaying();
  setProgress(progress() + step);
  auto look = spot->getComponent<SpriteRenderer>();
  cl = look->color();
  cl.a = 1 - progress();
  look->setColor(cl);
  if (look->color().a <= kWiped) {
    // Disarmed as well as hidden: a tool held still on a wiped spot would count it again.
    look->setEnabled(false);
    setArmed(*spot, false);
    // Another stage's start zeroes the shared count; the spots of this set already wiped still count.
    DropCounter = std::max(DropCounter + 1, wipedSpots(*spot));
    setProgress(0);
    if (tool == Broom && spot->childCount() > 0) spot->child(0)->setActive(false);
  }
  if (DropCounter < count) return;
  cleaningSound().stop();
  setProgress(0);
  DropCounter = 0;
  retireTool(tool, ToolFlag::Done);
  showSlider(true);
  (this->*done)();
}

void AssemblyManagerNew::DustCollider(Object, Object spot) {
  wipe(ClothTool, spot, 0.02f, 4, &AssemblyManagerNew::dustDone);
}
void AssemblyManagerNew::DustCollider2(Object, Object spot) {
  wipe(Cloth2, spot, 0.02f, 2, &AssemblyManagerNew::dust2Done);
}
void AssemblyManagerNew::BroomCollider(Object, Object spot) {
  wipe(Broom, spot, 0.01f, 3, &AssemblyManagerNew::broomDone);
}
// The puddles share the tag "nut" with the blower's nuts: each tool takes only its own.
void AssemblyManagerNew::wiperCollider(Object, Object spot) {
  if (spot->parent() != WaterParentZ) return;
  wipe(Wiper, spot, 0.01f, 3, &AssemblyManagerNew::wiperDone);
}
void AssemblyManagerNew::SpiderCollider(Object, Object spot) {
  wipe(SpiderTool, spot, 0.01f, 3, &AssemblyManagerNew::spiderDone);
}

void AssemblyManagerNew::dustDone() {
  setSpots(MirrorDust, false, false);  // wiped spots would count again under a cloth brought back
  MirrorPopUp->setActive(true);
  ClothTool->setActive(true);
  moveLinear(ClothTool, {20, 1.8f, 0}, 1);
  moveLinear(Cloth2, {5.15f, 1.8f, 0}, 1);
  // Releasing the second cloth makes the mirror's close-up playable; DustCollider2 then counts its
  // two spots.
  releaseTool(Cloth2);
}

void AssemblyManagerNew::dust2Done() {
  // The cloth is retired while still held, so its release no longer takes its hint rings away.
  Object marks = DentedCar->child(0)->child(8);
  for (size_t i = 0; i < 2; ++i) marks->child(i)->child(0)->setActive(false);
  moveLinear(Cloth2, {20, 1.8f, 0}, 1);
  openSlot(5);
  showSlider(false);
  startSequence("HideMirror", &AssemblyManagerNew::HideMirror);
}

// The clean mirror stays in view while the cloth leaves, then its close-up goes.
Sequence AssemblyManagerNew::HideMirror() {
  co_await wait(1);
  MirrorPopUp->setActive(false);
}

void AssemblyManagerNew::broomDone() {
  Watering();
  moveLinear(Broom, {20, 1.8f, 0}, 1);
}

void AssemblyManagerNew::wiperDone() {
  SpiderWorking();
  moveLinear(Wiper, {20, 1.8f, 0}, 1);
}

void AssemblyManagerNew::spiderDone() {
  moveLinear(SpiderTool, {20, 1.8f, 0}, 1);
  ShowPetrolMachine();
}

// Arms a sweeping spot set and brings its tool in.
void AssemblyManagerNew::armSweep(const Object& spots, const Object& tool, Vec3 at) {
  // Asks for BoxCollider2D by type, so spots in these sets must carry a box; setArmed would accept
  // other shapes.
  forEachChild(spots, [](GameObject& spot) { spot.getComponent<BoxCollider2D>()->setEnabled(true); });
  moveLinear(tool, at, 1);
  setProgress(0);
  DropCounter = 0;
}

void AssemblyManagerNew::Cleaning() {
  // Switches on the first child of each dust spot, which wipe turns off again as the broom
  // finishes that spot.
  forEachChild(DustParentZ, [](GameObject& spot) { spot.child(0)->setActive(true); });
  armSweep(DustParentZ, Broom, {5.69f, 0.26f, 0});
}

void AssemblyManagerNew::Watering() { armSweep(WaterParentZ, Wiper, {5.26f, 0.52f, 0}); }
void AssemblyManagerNew::SpiderWorking() { armSweep(SpiderParentZ, SpiderTool, {5.26f, 0.52f, 0}); }

// ---------------------------------------------------------------- the blower

void AssemblyManagerNew::ShowBlorTool() {
  pressMark();
  sparkAtPressed();
  moveLinear(BlorTool, {4.62f, 1.57f, 0}, 1);
  releaseTool(BlorTool);
}

void AssemblyManagerNew::BlorCollider(Object, Object nut) {
  if (WaterParentZ && nut->parent() == WaterParentZ) return;  // a puddle, the wiper's
  nut->getComponent<BoxCollider2D>()->setEnabled(false);
  nut->getComponent<Rotate>()->setEnabled(true);
  Vec3 at = nut->transform().position();
  moveLinear(nut, {at.x - 10, at.y, at.z}, 1);
  destroy(nut, 1);
  if (++counter != 6) return;
  celebrate();
  openSlot(1);
  counter = 0;
  BlorTool->getComponent<BoxCollider2D>()->setEnabled(false);
  BlorTool->getComponent<ToolDragNNew>()->isStop = true;
  moveLinear(BlorTool, {20, 0, 0}, 1);
  showSlider(false);
}
