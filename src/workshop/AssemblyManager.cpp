/*
 * Runs the assembling of one vehicle from loose parts. The stored truck number picks the vehicle
 * and its outlines, then the rack slides in and the first group of parts opens. PartMatch locks a
 * part onto its outline and JoinPart counts it; that count opens the next group or, once every
 * outline is filled, starts DriveOff, which ends by loading the next scene. The waits in the
 * sequences are matched to the tweens they follow, so the two must be changed together.
 */
#include "workshop/AssemblyManager.h"

#include <string>

#include "animation/Rotate.h"
#include "animation/ScaleHelper2.h"
#include "shell/StoredSlot.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "workshop/ItemsDrag.h"

using namespace pf;

Ref<AssemblyManager> AssemblyManager::Instance;

namespace {
// Marks an outline as filled; hideOpenOutlines leaves outlines with this tag visible.
constexpr const char* kPlacedTag = "AssembledPart";
constexpr float kRackMoveSeconds = 2;

Ref<GameObject> entry(const AssemblyManager::Objects& list, int index) {
  if (index < 0 || size_t(index) >= list.size())
    throw IndexOutOfRange("no entry " + std::to_string(index) + " in a list of " + std::to_string(list.size()));
  return list[size_t(index)];
}

// Everything is hidden before the index is checked, so a bad index throws with the whole list
// already hidden.
void showOnly(const AssemblyManager::Objects& list, int index) {
  for (auto& obj : list) obj->setActive(false);
  entry(list, index)->setActive(true);
}

void setChildrenActive(GameObject& parent, bool on) {
  for (size_t i = 0; i < parent.childCount(); ++i) parent.child(i)->setActive(on);
}
}  // namespace

// The table is zero-based while the member names count from 1: truck 0 gives ShaddedParts1 and
// truck 17 gives ShaddedParts18. Any other number gives null, and awake then leaves ShaddedParts
// as it was.
const AssemblyManager::Objects* AssemblyManager::outlineSet(int truck) const {
  static constexpr Objects AssemblyManager::*sets[] = {
      &AssemblyManager::ShaddedParts1,  &AssemblyManager::ShaddedParts2,  &AssemblyManager::ShaddedParts3,
      &AssemblyManager::ShaddedParts4,  &AssemblyManager::ShaddedParts5,  &AssemblyManager::ShaddedParts6,
      &AssemblyManager::ShaddedParts7,  &AssemblyManager::ShaddedParts8,  &AssemblyManager::ShaddedParts9,
      &AssemblyManager::ShaddedParts10, &AssemblyManager::ShaddedParts11, &AssemblyManager::ShaddedParts12,
      &AssemblyManager::ShaddedParts13, &AssemblyManager::ShaddedParts14, &AssemblyManager::ShaddedParts15,
      &AssemblyManager::ShaddedParts16, &AssemblyManager::ShaddedParts17, &AssemblyManager::ShaddedParts18,
  };
  if (truck < 0 || truck >= int(std::size(sets))) return nullptr;
  return &(this->*sets[truck]);
}

void AssemblyManager::awake() {
  // The number is checked against OriginalTrucks only; the other per-truck lists and the children
  // of Spring need an entry at the same index.
  TruckNumber = int(storedSlot("TruckNumber", OriginalTrucks.size(), "TruckAssembling"));
  Instance = Ref<AssemblyManager>(this);
  Tween::fadeTo(BlackLayer, 0).time(1);
  if (const Objects* set = outlineSet(TruckNumber)) ShaddedParts = *set;
  showOnly(TruckLooks, TruckNumber);
  TruckLook = entry(TruckLooks, TruckNumber);
  setChildrenActive(*Spring, false);
  Spring->child(size_t(TruckNumber))->setActive(true);
  showOnly(OriginalTrucks, TruckNumber);
}

void AssemblyManager::start() { slideRack(-12, 0); }

void AssemblyManager::setGearsTurning(bool on) {
  for (size_t i = 0; i < GearParent->childCount(); ++i) GearParent->child(i)->getComponent<Rotate>()->setEnabled(on);
}

// Slides the rack to `x` with the gears turning; then group `group` of parts becomes draggable.
void AssemblyManager::slideRack(float x, int group) {
  // The tween and the wait in OpenGroup share one duration, so the gears stop and the parts open
  // just as the rack arrives.
  Tween::moveTo(RackParent, {x, 0, 0}).time(kRackMoveSeconds).ease(Ease::Linear).local();
  setGearsTurning(true);
  startSequence("OpenGroup", &AssemblyManager::OpenGroup, group);
}

Sequence AssemblyManager::OpenGroup(int group) {
  co_await wait(kRackMoveSeconds);
  setGearsTurning(false);
  // Children 0, 1 and 2 of the original truck are its groups; each part directly inside a group
  // needs a Collider2D.
  auto parts = entry(OriginalTrucks, TruckNumber)->child(size_t(group));
  for (size_t i = 0; i < parts->childCount(); ++i) parts->child(i)->getComponent<Collider2D>()->setEnabled(true);
}

void AssemblyManager::hideOpenOutlines() {
  for (auto& outline : ShaddedParts)
    if (outline->tag != kPlacedTag) outline->setActive(false);
}

void AssemblyManager::HighLightPart(int index) {
  // A hide still pending from the last release would take this part's outline, and with it the
  // match, from under the finger.
  stopSequence("HideOpenOutlines");
  // Clears the outline of a part held before, so at most one unfilled outline shows at a time.
  hideOpenOutlines();
  entry(ShaddedParts, index)->setActive(true);
}

void AssemblyManager::HidePart() { startSequence("HideOpenOutlines", &AssemblyManager::HideOpenOutlines); }

Sequence AssemblyManager::HideOpenOutlines() {
  co_await wait(0.3);
  hideOpenOutlines();
}

// Takes the part out of play and sends it to its outline, leaving the counting to JoinPart.
void AssemblyManager::PartMatch(Ref<GameObject> part, Ref<GameObject> outline) {
  part->getComponent<BoxCollider2D>()->setEnabled(false);
  outline->getComponent<Animation>()->setEnabled(false);
  part->getComponent<ItemsDrag>()->isStop = true;
  SoundManager::Instance->ToolDoneSound->play();
  // Tagged at once, not on landing: a hide started by the release fires after 0.3 s, before the
  // part lands at 0.5 s, and would otherwise switch this outline off.
  outline->tag = kPlacedTag;
  Tween::moveTo(part, outline->transform().position()).time(0.5f).ease(Ease::Linear);
  Tween::scaleTo(part, part->transform().localScale() + kPartEnlargement).ease(Ease::Linear).loop(LoopType::None).time(0.5f);
  // Real time: the part lands even while the game is paused.
  startSequence("JoinPart", &AssemblyManager::JoinPart, part, outline);
}

Sequence AssemblyManager::JoinPart(Ref<GameObject> part, Ref<GameObject> outline) {
  // Just longer than the 0.5 s flight, so the part is destroyed only after it has reached the
  // outline.
  co_await waitRealtime(0.51);
  // From here the outline, now in full colour, stands in for the destroyed part; its children show
  // for two seconds of game time.
  outline->getComponent<SpriteRenderer>()->setColor(Color::white());
  setChildrenActive(*outline, true);
  destroy(part);
  int placed = ++PartCounter;
  co_await wait(2);
  setChildrenActive(*outline, false);
  // The count this part made, not the count now: parts joined during the wait would otherwise
  // open a group or finish the vehicle once more each.
  if (placed == 3) {
    SoundManager::Instance->CleaningSound->play();
    slideRack(-24, 1);
  }
  // With nine outlines, the third part opens group 1, the sixth opens group 2 and the ninth
  // finishes the vehicle. With six, the sixth finishes it, and no third group is looked for.
  if (ShaddedParts.size() > 6 && placed == 6) {
    SoundManager::Instance->CleaningSound->play();
    slideRack(-33, 2);
  }
  if (placed == int(ShaddedParts.size())) {
    SoundManager::Instance->ShowerSound->play();
    TruckLook->setActive(false);
    entry(AssembledTruck, TruckNumber)->setActive(false);
    entry(FullTrucks, TruckNumber)->setActive(true);
    startSequence("DriveOff", &AssemblyManager::DriveOff);
  }
}

// Lowers the spring and truck together, then turns the wheels and drives the truck 10 units to the
// right before the scene changes.
Sequence AssemblyManager::DriveOff() {
  co_await wait(1);
  SoundManager::Instance->RollerSound->play();
  auto truck = entry(FullTrucks, TruckNumber);
  truck->setActive(true);
  Spring->getComponent<ScaleHelper2>()->setEnabled(true);
  Tween::moveTo(Spring, Spring->transform().position() + Vec3{0, -1, 0}).time(2).ease(Ease::Linear);
  Tween::moveTo(truck, truck->transform().position() + Vec3{0, -0.5f, 0}).time(2).ease(Ease::Linear);
  // Lets the lowering end first: the drive's target is computed from the truck's position at that
  // moment, so starting early would aim it at a height still changing.
  co_await wait(2);
  auto wheels = truck->child(0);
  wheels->child(0)->getComponent<Rotate>()->setEnabled(true);
  wheels->child(1)->getComponent<Rotate>()->setEnabled(true);
  Tween::moveTo(truck, truck->transform().position() + Vec3{10, 0, 0}).time(3).ease(Ease::Linear);
  co_await wait(3);
  ClickNext1();
}

void AssemblyManager::Home() {
  PlayerPrefs::setInt("home", 1);
  SceneManager::loadScene("Selection");
}

void AssemblyManager::LoadNextLevel() {
  // The number becomes part of the scene name: 3 loads "Level3", and a cleared key loads "Level0".
  SceneManager::loadScene("Level" + std::to_string(PlayerPrefs::getInt("LevelNumber")));
}

void AssemblyManager::ClickNext1() { SceneManager::loadScene("Cem2"); }

// Makes twelve random moves, three rounds over positions 0 to 3. Each move reorders the children,
// so a later step may pick one already moved, and children past the fourth can be shifted too. The
// parent needs at least four children.
void AssemblyManager::Shuffle(Ref<GameObject> parent) {
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < 4; ++i) parent->child(i)->setSiblingIndex(Random::range(0, int(parent->childCount())));
}
