/*
 * Runs the body work of the repair level: wood goes into a bin, dents are counted, then painted
 * masks are. Contacts are reported through the Touch and Collider methods, and a counter for each
 * stage decides when that stage ends. Tools are Drag objects, so isStop and isDone are set here
 * while Drag::update does the gliding. awake has to choose the vehicle before start can take the
 * dents, patches and masks from its children. The tool, pulse and sprite helpers also serve the
 * wheel stages.
 */
#include "levels/RepairManager.h"

#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "shell/StoredSlot.h"
#include "platform/core/Errors.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

using namespace pf;

Ref<RepairManager> RepairManager::Instance;

namespace {

constexpr int kWoodPieces = 8;
constexpr int kDentReports = 4;
constexpr int kPaintMasks = 48;
constexpr int kBinCopyOrder = 2;
constexpr float kMaskHolderScale = 0.34f;
constexpr float kWaitingColourAlpha = 0.45f;

// Mask and collider go together: while on, the mask can show a dent's sprite and be painted; once
// off, it does neither and cannot be reported again.
void setMask(GameObject& mask, bool on) {
  mask.getComponent<SpriteMask>()->setEnabled(on);
  mask.getComponent<CircleCollider2D>()->setEnabled(on);
}

}  // namespace

void RepairManager::moveLocal(Ref<GameObject> obj, Vec3 to, float seconds) {
  Tween::moveTo(obj, to).ease(Ease::Linear).time(seconds).local();
}

SpriteRenderer& RepairManager::spriteOf(GameObject& obj) { return *obj.getComponent<SpriteRenderer>(); }

SoundManager& RepairManager::sounds() { return *SoundManager::Instance; }

void RepairManager::setBox(GameObject& obj, bool on) { obj.getComponent<BoxCollider2D>()->setEnabled(on); }

void RepairManager::awake() {
  Instance = this;
  // The slot is kept because CarWait also uses it to pick the broken tyre's sprite, so Cars and
  // brokenTyre must keep the same order.
  carSlot_ = storedSlot("CurrentCar", Cars.size(), "RepairManager");
  CurrentCar = Cars.at(carSlot_);
  for (auto& car : Cars) car->setActive(false);
  CurrentCar->setActive(true);
}

void RepairManager::start() {
  ButtonParent->transform().setPosition(ButtonPos->transform().position());
  for (auto& plate : Buttons) plateScales_.push_back(plate->transform().localScale());
  // The vehicle's last child has to hold the damage, with the dents as its child 1 and the scratch
  // lines as its child 2.
  Ref<GameObject> damage = CurrentCar->child(CurrentCar->childCount() - 1);
  DentParent = damage->child(1);
  LinesParent = damage->child(2);
  Tween::moveTo(ColorGrid, ColorGridPos->transform().position()).ease(Ease::Linear).time(1);
  setColoursReady(false);
  for (size_t i = 0; i < DentParent->childCount(); ++i) funnyItems.at(i) = DentParent->child(i)->child(1);
  for (size_t i = 0; i < DentParent->childCount(); ++i) {
    Ref<GameObject> holder = DentParent->child(i)->child(2);
    // dummyCounter runs on across the dents, giving one flat list. If each dent had 12 masks, mask
    // 3 of the second dent (i = 1, m = 3) would land at index 15. A list too short for them makes
    // at() throw.
    for (size_t m = 0; m < holder->childCount(); ++m) masks.at(size_t(dummyCounter++)) = holder->child(m);
  }
  LineHand1->transform().setPosition(LinesParent->transform().position());
  LineHand2->transform().setPosition(LinesParent->child(0)->transform().position());
}

// ---------------------------------------------------------------- tools

void RepairManager::lockTool(size_t tool) {
  Ref<GameObject> t = Tools.at(tool);
  setBox(*t, false);
  Ref<Drag> drag = t->getComponent<Drag>();
  // Drag::update glides on isDone alone, so the tool still returns to startPos although isStop
  // keeps a finger from moving it.
  drag->isDone = true;
  drag->isStop = true;
}

void RepairManager::unlockTool(size_t tool) {
  Ref<GameObject> t = Tools.at(tool);
  setBox(*t, true);
  t->getComponent<Drag>()->isStop = false;
}

// Locked and back on its plate within a second, whatever a finger on it does meanwhile.
void RepairManager::parkTool(size_t tool) {
  Ref<GameObject> t = Tools.at(tool);
  Ref<Drag> drag = t->getComponent<Drag>();
  drag->isStop = true;
  // Cleared so that Drag's glide to startPos cannot pull against the move to the plate below.
  drag->isDone = false;
  setBox(*t, false);
  moveLocal(t, {0, 0, 0}, 1);
}

// A pulse stopped halfway would leave the plate as big as it was then.
void RepairManager::setPulse(size_t button, bool on) {
  Buttons.at(button)->getComponent<ScaleHelper2>()->setEnabled(on);
  if (!on) Buttons.at(button)->transform().setLocalScale(plateScales_.at(button));
}

// A colour chosen before the dents are pulled would show the done button, which drives the
// vehicle on with its wood and dents still on it: until then the colours wait, faded, and a
// press only answers.
void RepairManager::setColoursReady(bool on) {
  // SelectColor tests this flag; the alpha only makes it visible. Children of the grid without an
  // Image are passed over.
  coloursReady = on;
  for (size_t i = 0; i < ColorGrid->childCount(); ++i)
    if (Ref<Image> colour = ColorGrid->child(i)->getComponent<Image>())
      colour->setColor({1, 1, 1, on ? 1.0f : kWaitingColourAlpha});
}

void RepairManager::effectAt(Vec3 position) {
  PartEffect->transform().setPosition(position);
  PartEffect->play();
}

void RepairManager::eachDent(const std::function<void(GameObject& dent)>& fn) {
  for (size_t i = 0; i < DentParent->childCount(); ++i) fn(*DentParent->child(i));
}

// ---------------------------------------------------------------- wood

void RepairManager::WoodTouch(Ref<GameObject> collision) {
  sounds().TouchSound->play();
  Ref<GameObject> plucker = Tools.at(0);
  plucker->tag = "busy";
  // The piece itself does not travel: the plucker's child 0 takes on its sprite and the original
  // is hidden.
  Ref<GameObject> held = plucker->child(0);
  spriteOf(*held).sprite = spriteOf(*collision).sprite;
  held->setActive(true);
  collision->setActive(false);
}

void RepairManager::BinTouch() {
  sounds().TouchSound->play();
  Bin->child(0)->setActive(false);
  effectAt(Bin->transform().position());
  detectCounter += 1;
  Ref<GameObject> held = Tools.at(0)->child(0);
  Ref<GameObject> copy = instantiate(held, held->transform().position(), Quat{});
  copy->setParent(Bin);
  spriteOf(*copy).setSortingOrder(kBinCopyOrder);
  Tween::moveTo(copy, Bin->transform().position() + Vec3{0, 1, 0}).ease(Ease::OutBounce).time(1);
  Tween::scaleTo(copy, {1.5f, 1.5f, 1.5f}).time(0.5f);
  // The count was raised above, so the first delivery switches on child 2 and the eighth child 9.
  Bin->child(size_t(detectCounter + 1))->setActive(true);
  held->setActive(false);
  if (detectCounter < kWoodPieces) return;
  finishWood();
}

void RepairManager::finishWood() {
  sounds().ToolDoneSound->play();
  detectCounter = 0;
  Ref<GameObject> plucker = Tools.at(0);
  setBox(*plucker, false);
  plucker->getComponent<Drag>()->isStop = true;
  FullScreenParti->play();
  setPulse(0, false);
  setPulse(1, true);
  unlockTool(1);
  Tween::moveTo(Bin, Bin->transform().position() + Vec3{0, -20, 0}).ease(Ease::Linear).time(1);
  moveLocal(plucker, {0, 0, 0}, 0.5f);
  // The slide takes 1 s, so the bin is destroyed only after 1.2 s; the loop below still needs it
  // too.
  destroy(Bin, 1.2f);
  eachDent([](GameObject& dent) {
    dent.getComponent<CircleCollider2D>()->setEnabled(true);
    dent.child(0)->setActive(true);
  });
  for (size_t i = 0; i < Bin->childCount(); ++i) Bin->child(i)->setActive(false);
}

// ---------------------------------------------------------------- dents

void RepairManager::DentTouch(Ref<GameObject> collision) {
  // This counts reports without looking at which dent sent them, so each dent has to report just
  // once for the count to hold.
  dentCounter += 1;
  effectAt(collision->transform().position());
  sounds().ToolDoneSound->play();
  spriteOf(*collision).sprite = DentSprite;
  if (dentCounter < kDentReports) return;
  lockTool(1);
  startSequence("ShowDentMachinePaint", &RepairManager::ShowDentMachinePaint);
}

// The later locks send the dent machine home again if it was picked up meanwhile.
Sequence RepairManager::ShowDentMachinePaint() {
  // Counted from the last dent, the tool is locked at 0 s by DentTouch and at 1, 5 and 7 s from
  // here.
  co_await wait(1);
  setBox(*Tools.at(2), true);
  setPulse(1, false);
  setPulse(2, true);
  setColoursReady(true);
  eachDent([](GameObject& dent) {
    dent.getComponent<CircleCollider2D>()->setEnabled(false);
    for (size_t c = 0; c < 3; ++c) dent.child(c)->setActive(true);
    // From now on the dent's sprite shows only where a mask is on, so switching a mask off takes
    // away that bit of the dent and leaves the colour patch.
    spriteOf(dent).maskInteraction = MaskInteraction::VisibleInsideMask;
  });
  lockTool(1);
  co_await wait(4);
  lockTool(1);
  co_await wait(2);
  lockTool(1);
}

// The dent machine and the paint tool go onto their plates now and stay: the plates leave with
// the others when the vehicle comes back, and a tool let go or sent home after that would glide
// back to where its plate used to be.
void RepairManager::parkBodyWorkTools() {
  // The player can move on while that sequence still has locks to come; its lockTool would set
  // isDone again and undo the parking.
  stopSequence("ShowDentMachinePaint");
  parkTool(1);
  parkTool(2);
}

// ---------------------------------------------------------------- paint

void RepairManager::SelectColor() {
  if (!coloursReady) return;
  Ref<GameObject> pressed = EventSystem::selected();
  // Button names have to be numbers: "3" picks Colors[3]. A number outside the list makes at()
  // throw.
  const std::string& colour = Colors.at(size_t(parseInt(pressed->name)));
  moveLocal(Tools.at(2), {0, 0, 0}, 1);
  unlockTool(2);
  sounds().TouchSound->play();
  effectAt(pressed->transform().position());
  // The count restarts along with the masks. Switched on again, they show the dent's present
  // sprite, which after a finished painting is the previous colour, so the new one is painted over
  // it.
  maskCounter = 0;
  for (auto& patch : funnyItems) spriteOf(*patch).sprite = colour;
  for (auto& mask : masks) setMask(*mask, true);
  eachDent([](GameObject& dent) {
    dent.child(2)->transform().setLocalScale({kMaskHolderScale, kMaskHolderScale, kMaskHolderScale});
  });
  ColorDoneButton->setActive(true);
}

void RepairManager::MaskCollider(Ref<GameObject> collision) {
  maskCounter += 1;
  setMask(*collision, false);
  if (!sounds().CleaningSound->isPlaying()) sounds().CleaningSound->play();
  if (maskCounter < kPaintMasks) return;
  finishPainting();
}

// The painting stays open: a new colour starts it again, the done button moves on.
void RepairManager::finishPainting() {
  sounds().ToolDoneSound->play();
  FullScreenParti->play();
  parkTool(2);
  eachDent([](GameObject& dent) { dent.child(0)->setActive(false); });
  moveLocal(ColorGrid, ColorGridPos->transform().localPosition(), 1);
  maskCounter = 0;
  // Patch i belongs to dent i, as start filled the list, so each dent takes on its own finished
  // colour.
  for (size_t i = 0; i < funnyItems.size(); ++i)
    spriteOf(*DentParent->child(i)).sprite = spriteOf(*funnyItems[i]).sprite;
}

// ---------------------------------------------------------------- scene loads

void RepairManager::Home() { SceneManager::loadScene("selection"); }

void RepairManager::Replay() { SceneManager::loadScene(SceneManager::activeSceneName()); }

void RepairManager::NextLevel() {
  // Stored before the load, so the flag is in place when Level0 starts up.
  PlayerPrefs::setInt("isDeco", 1);
  SceneManager::loadScene("Level0");
}
