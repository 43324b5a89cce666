/*
 * Finds the UI element under a pointer and turns each pointer's press, moves and release into
 * handler calls. A press raycasts once, looks up a target for press, click and drag events
 * separately, and stores them in `presses_` under the pointer's id; later moves and releases use
 * that record instead of searching again. The exception is the click, which raycasts anew at the
 * release. Handlers are gathered afresh for each event, so one that has gone or stopped being live
 * since the press is left out.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Guard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

namespace pf {
namespace {

// Press covers both pointer down and pointer up, so one target receives the pair.
enum class Kind { Press, Click, Drag };

bool handles(const PointerHandler& h, Kind kind) {
  switch (kind) {
    case Kind::Press: return h.handlesPress();
    case Kind::Click: return h.handlesClick();
    case Kind::Drag: return h.handlesDrag();
  }
  return false;
}

// The live handlers of `kind` on `obj`, as component refs so that they can vanish safely.
std::vector<Ref<Behaviour>> handlersOn(const GameObject& obj, Kind kind) {
  // PointerHandler is no base of Behaviour, so a cross-cast finds the components that implement
  // both. The list holds component refs, which `send` checks again before each call.
  std::vector<Ref<Behaviour>> out;
  for (auto& b : obj.getComponents<Behaviour>()) {
    auto* h = dynamic_cast<PointerHandler*>(b.get());
    if (h && b->isLive() && handles(*h, kind)) out.push_back(b);
  }
  return out;
}

// The first object from `obj` up through its parents with a handler of `kind`.
Ref<GameObject> handlerObject(const GameObject* obj, Kind kind) {
  for (; obj; obj = obj->parentPtr())
    if (!handlersOn(*obj, kind).empty()) return Ref<GameObject>(obj);
  return {};
}

// The handler list is fixed before the first call, so a handler added by an earlier one misses
// this event, while one that has vanished is skipped. An empty target sends nothing.
template <class F>
void send(const Ref<GameObject>& target, Kind kind, const char* operation, F&& call) {
  if (!target) return;
  for (auto& b : handlersOn(*target, kind))
    if (b) guard(*b, operation, [&] { call(*dynamic_cast<PointerHandler*>(b.get())); });
}

// An element is hit only with a live graphic that is a raycast target, with the point inside its
// own rectangle, and inside every clipping rectangle above it. A row scrolled out of its view port
// therefore takes no press there.
bool takesPresses(const GameObject& obj, Vec3 world, const Canvas::Clips& clips) {
  bool target = false;
  for (auto& g : obj.getComponents<Graphic>())
    if (g->isLive() && g->raycastTarget) target = true;
  if (!target) return false;
  Ref<RectTransform> rect = obj.getComponent<RectTransform>();
  if (!rect || !rect->containsWorld(world)) return false;
  for (const RectTransform* clip : clips)
    if (!clip->containsWorld(world)) return false;
  return true;
}

}  // namespace

UIHit raycastUI(Vec3 world) {
  std::vector<Ref<Canvas>> canvases = Canvas::inDrawOrder();
  // Draw order runs from bottom to top, so walking it backwards lets the top canvas answer first.
  // With canvases of order 0 and 5 in one render mode, 5 is searched first and 0 only if 5 has no
  // hit.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    UIHit hit;
    (*it)->forEachElement([&](GameObject& obj, const Canvas::Clips& clips) {
      if (takesPresses(obj, world, clips)) hit = {Ref<GameObject>(&obj), *it};  // later ones lie on top
    });
    if (hit) return hit;
  }
  return {};
}

Ref<GameObject> EventSystem::selected() {
  UISystem* ui = UISystem::current();
  return ui ? ui->events().selection() : Ref<GameObject>{};
}

void EventSystem::setSelected(Ref<GameObject> obj) {
  if (UISystem* ui = UISystem::current()) ui->events().select(obj);
}

bool EventSystem::press(Vec3 world, int pointer) {
  // A pointer that presses again while its last press is still recorded ends that one first, where
  // it was last seen, so its handlers get their pointer up.
  if (pressing(pointer)) release(presses_[pointer].lastPosition, pointer);
  UIHit hit = raycastUI(world);
  Ref<Selectable> selectable = hit ? hit.object->getComponentInParent<Selectable>() : nullptr;
  // Assigned before the early return, so a press on the world clears the selection too. A
  // selectable that is not interactable is not selected, yet the press still goes on to its
  // handlers.
  selected_ = selectable && selectable->isLive() && selectable->interactable() ? selectable->gameObjectRef() : nullptr;
  if (!hit) return false;

  Press& p = presses_[pointer];
  p.pressPosition = p.lastPosition = world;
  p.unitScale = hit.canvas->unitScale();
  p.element = hit.object;
  // The three targets may differ: for a label in a button in a scroll view, press and click go to
  // the button and drag to the scroll view.
  p.pressTarget = handlerObject(hit.object.get(), Kind::Press);
  p.clickTarget = handlerObject(hit.object.get(), Kind::Click);
  p.dragTarget = handlerObject(hit.object.get(), Kind::Drag);
  PointerEvent e = p.event(world);
  send(p.pressTarget, Kind::Press, "pointer down", [&](PointerHandler& h) { h.onPointerDown(e); });
  return true;
}

void EventSystem::move(Vec3 world, int pointer) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  Press& p = it->second;
  // Built before `lastPosition` moves on, because the event's delta is measured from it.
  PointerEvent e = p.event(world);
  p.lastPosition = world;
  if (!p.dragTarget) return;
  if (!p.dragging) {
    std::vector<Ref<Behaviour>> handlers = handlersOn(*p.dragTarget, Kind::Drag);
    if (handlers.empty()) return;
    bool atOnce = dynamic_cast<PointerHandler*>(handlers.front().get())->dragsAtOnce();
    // The threshold is in canvas units and the distance in world units: at a unit scale of 0.01,
    // the 10 units become 0.1 world units.
    bool far = distance(world, p.pressPosition) > kDragThreshold * p.unitScale;
    if (!(atOnce && e.delta.length() > 0) && !far) return;
    p.dragging = true;
    // A drag taken by another object (a scroll view under a button) ends the button's press.
    if (p.dragTarget != p.pressTarget) cancelPress(p, e);
    send(p.dragTarget, Kind::Drag, "begin drag", [&](PointerHandler& x) { x.onBeginDrag(e); });
  }
  // Also runs in the move that began the drag, so a handler gets its begin and its first drag
  // together. A pointer at rest sends nothing.
  if (e.delta.length() > 0) send(p.dragTarget, Kind::Drag, "drag", [&](PointerHandler& x) { x.onDrag(e); });
}

// Clearing both targets keeps the later release from sending a second pointer up or a click.
void EventSystem::cancelPress(Press& p, const PointerEvent& e) {
  send(p.pressTarget, Kind::Press, "pointer up", [&](PointerHandler& h) { h.onPointerUp(e); });
  p.pressTarget = p.clickTarget = nullptr;
}

void EventSystem::release(Vec3 world, int pointer) {
  if (!pressing(pointer)) return;
  // Delivers the last stretch of movement first, which may itself begin a drag and so cancel the
  // click.
  move(world, pointer);
  // The record is copied and erased before the handlers run, so they already see the pointer as
  // not pressing.
  Press p = presses_[pointer];
  presses_.erase(pointer);
  if (p.hidden) return;  // that press ended when its element went away
  PointerEvent e = p.event(world);
  send(p.pressTarget, Kind::Press, "pointer up", [&](PointerHandler& h) { h.onPointerUp(e); });
  UIHit hit = raycastUI(world);
  // Compares the objects that handle the click, not the elements hit: pressing a button's label
  // and releasing over its icon still clicks.
  if (p.clickTarget && hit && handlerObject(hit.object.get(), Kind::Click) == p.clickTarget)
    send(p.clickTarget, Kind::Click, "click", [&](PointerHandler& h) { h.onPointerClick(e); });
  if (p.dragging) send(p.dragTarget, Kind::Drag, "end drag", [&](PointerHandler& h) { h.onEndDrag(e); });
}

void EventSystem::followHidden(const std::function<Vec3(int pointer)>& where) {
  for (auto& [pointer, p] : presses_) {
    // A press that is already dragging goes on even if its element is hidden.
    if (!p.element || p.dragging) continue;
    if (!p.element->activeInHierarchy()) {
      p.hidden = true;
      continue;
    }
    if (!p.hidden) continue;
    Vec3 world = where(pointer);
    UIHit hit = raycastUI(world);
    if (!hit || hit.object != p.element) continue;
    p.hidden = false;
    // Resets the last position so that the fresh pointer down carries no delta from the time spent
    // hidden.
    p.lastPosition = world;
    PointerEvent e = p.event(world);
    send(p.pressTarget, Kind::Press, "pointer down", [&](PointerHandler& h) { h.onPointerDown(e); });
  }
}

EventSystem::Offer EventSystem::offerHoldButton(Vec3 world, Vec3 downAt, int pointer) {
  UIHit hit = raycastUI(world);
  if (!hit) return Offer::Waiting;
  // Needs the hit canvas's scale, so wandering is judged only while an element lies under the
  // pointer.
  if (distance(world, downAt) > kDragThreshold * hit.canvas->unitScale()) return Offer::Wandered;
  Ref<GameObject> target = handlerObject(hit.object.get(), Kind::Press);
  if (!target) return Offer::Waiting;
  std::vector<Ref<Behaviour>> handlers = handlersOn(*target, Kind::Press);
  if (std::none_of(handlers.begin(), handlers.end(), [](const Ref<Behaviour>& b) {
        return dynamic_cast<PointerHandler*>(b.get())->takesHeldFinger();
      }))
    return Offer::Waiting;
  press(world, pointer);
  return Offer::Pressed;
}

void EventSystem::releaseAll(Vec3 world) {
  while (!presses_.empty()) release(world, presses_.begin()->first);
}

}  // namespace pf
