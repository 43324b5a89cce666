/*
 * Filters what a washing tool touches before the washing manager hears of it. A contact passes
 * only if the tool is the chosen one, its drag is unlocked and the thing belongs to the group its
 * report kind works on. Rubbing is also limited to one report per thing and physics step, using a
 * list emptied at each step.
 */
#include "levels/WashToolContact.h"

#include "levels/Drag.h"
#include "levels/WashingManager.h"
#include "platform/physics/BoxCollider2D.h"

using namespace pf;

namespace {
WashingManager& manager() { return *WashingManager::Instance; }

// An unset group matches nothing, so an object without a parent is not taken for a member.
bool inGroup(GameObject& other, Ref<GameObject> group) { return group && other.parent() == group; }

// A mark whose collider went off this step (touched through the tool's other collider) is done.
bool freshMark(GameObject& other, Ref<GameObject> group) {
  if (!inGroup(other, group)) return false;
  auto box = other.getComponent<BoxCollider2D>();
  return box && box->enabled();
}
}  // namespace

// Has to run before the contact calls of the same step, or rubbing would be reported once and then
// no more.
void WashToolContact::fixedUpdate() { rubbed_.clear(); }

void WashToolContact::triggerEnter(Collider2D& collider) {
  if (!chosen()) return;
  Ref<GameObject> other = collider.gameObjectRef();
  WashingManager& m = manager();
  switch (report) {
    case Report::Shampoo:
      if (freshMark(*other, m.shampoDropParent)) m.ShampoDropCollider(gameObjectRef(), other);
      break;
    case Report::Sponge:
      if (freshMark(*other, m.spongeParent)) m.SpongeDropCollider(gameObjectRef(), other);
      break;
    case Report::Water:
      if (freshMark(*other, m.WaterParent)) m.WaterDropCollider(gameObjectRef(), other);
      break;
    case Report::Towel:
      if (freshMark(*other, m.WaterParent)) m.TowelCollider(gameObjectRef(), other);
      break;
    case Report::TyreDust:
    case Report::Shiner:
      break;
  }
}

void WashToolContact::triggerStay(Collider2D& collider) {
  if (!chosen()) return;
  Ref<GameObject> other = collider.gameObjectRef();
  WashingManager& m = manager();
  // firstRubThisStep records what it is given, so it comes last, after the thing is known to
  // count.
  if (report == Report::TyreDust && inGroup(*other, m.TyreDustParent) && firstRubThisStep(other))
    m.TyreDustCollider(gameObjectRef(), other);
  if (report == Report::Shiner && other == m.DummyCollider && firstRubThisStep(other)) m.shinerCollider();
}

// Only the tool of the running stage reports, and not on its way to the tray, where the
// manager locks its drag.
bool WashToolContact::chosen() const {
  WashingManager& m = manager();
  // A negative ToolNumber becomes a huge size_t and fails the bound. A tool without a Drag counts
  // as unlocked below.
  bool active = size_t(m.ToolNumber) < m.Tools.size() && m.Tools[size_t(m.ToolNumber)] == gameObjectRef();
  Ref<Drag> drag = gameObject().getComponent<Drag>();
  return active && !(drag && drag->isStop);
}

bool WashToolContact::firstRubThisStep(Ref<GameObject> other) {
  for (auto& r : rubbed_)
    if (r == other) return false;
  rubbed_.push_back(other);
  return true;
}
