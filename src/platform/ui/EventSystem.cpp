#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/core/Guard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

namespace pf {
namespace {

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

template <class F>
void send(const Ref<GameObject>& target, Kind kind, const char* operation, F&& call) {
  if (!target) return;
  for (auto& b : handlersOn(*target, kind))
    if (b) guard(*b, operation, [&] { call(*dynamic_cast<PointerHandler*>(b.get())); });
}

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

PointerEvent EventSystem::event(Vec3 world) const { return {world, pressPosition_, world - lastPosition_}; }

bool EventSystem::press(Vec3 world) {
  if (pressing_) release(lastPosition_);
  UIHit hit = raycastUI(world);
  Ref<Selectable> selectable = hit ? hit.object->getComponentInParent<Selectable>() : nullptr;
  selected_ = selectable && selectable->isLive() && selectable->interactable() ? selectable->gameObjectRef() : nullptr;
  if (!hit) return false;

  pressing_ = true;
  dragging_ = false;
  pressPosition_ = lastPosition_ = world;
  unitScale_ = hit.canvas->unitScale();
  pressTarget_ = handlerObject(hit.object.get(), Kind::Press);
  clickTarget_ = handlerObject(hit.object.get(), Kind::Click);
  dragTarget_ = handlerObject(hit.object.get(), Kind::Drag);
  PointerEvent e = event(world);
  send(pressTarget_, Kind::Press, "pointer down", [&](PointerHandler& h) { h.onPointerDown(e); });
  return true;
}

void EventSystem::move(Vec3 world) {
  if (!pressing_) return;
  PointerEvent e = event(world);
  lastPosition_ = world;
  if (!dragTarget_) return;
  if (!dragging_) {
    std::vector<Ref<Behaviour>> handlers = handlersOn(*dragTarget_, Kind::Drag);
    if (handlers.empty()) return;
    bool atOnce = dynamic_cast<PointerHandler*>(handlers.front().get())->dragsAtOnce();
    bool far = distance(world, pressPosition_) > kDragThreshold * unitScale_;
    if (!(atOnce && e.delta.length() > 0) && !far) return;
    dragging_ = true;
    // A drag taken by another object (a scroll view under a button) ends the button's press.
    if (dragTarget_ != pressTarget_) cancelPress(e);
    send(dragTarget_, Kind::Drag, "begin drag", [&](PointerHandler& x) { x.onBeginDrag(e); });
  }
  if (e.delta.length() > 0) send(dragTarget_, Kind::Drag, "drag", [&](PointerHandler& x) { x.onDrag(e); });
}

void EventSystem::cancelPress(const PointerEvent& e) {
  send(pressTarget_, Kind::Press, "pointer up", [&](PointerHandler& h) { h.onPointerUp(e); });
  pressTarget_ = clickTarget_ = nullptr;
}

void EventSystem::release(Vec3 world) {
  if (!pressing_) return;
  move(world);
  PointerEvent e = event(world);
  pressing_ = false;
  send(pressTarget_, Kind::Press, "pointer up", [&](PointerHandler& h) { h.onPointerUp(e); });
  UIHit hit = raycastUI(world);
  if (clickTarget_ && hit && handlerObject(hit.object.get(), Kind::Click) == clickTarget_)
    send(clickTarget_, Kind::Click, "click", [&](PointerHandler& h) { h.onPointerClick(e); });
  if (dragging_) send(dragTarget_, Kind::Drag, "end drag", [&](PointerHandler& h) { h.onEndDrag(e); });
  dragging_ = false;
  pressTarget_ = clickTarget_ = dragTarget_ = nullptr;
}

}  // namespace pf
