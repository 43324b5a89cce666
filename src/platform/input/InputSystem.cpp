/*
 * Turns queued pointer and key events into per-frame state and sends pointer callbacks to scripts.
 * The feed methods only append; beginFrame applies the queues, sets the pressed and released flags
 * and moves the axis. pointerEvents must run after it in the same frame, as it reads those flags
 * to pick a target on press and to send drag and release to that target.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Script.h"
#include "platform/core/Visual.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {
namespace {

std::string lowercase(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The first component that is a Visual decides; an object without one counts as order 0.
int sortingOrderOf(const GameObject& obj) {
  for (auto& c : obj.components())
    if (auto* v = dynamic_cast<const Visual*>(c.get())) return v->sortingOrder();
  return 0;
}

// Drawn on top: higher sorting order, then nearer the camera (smaller z), then made later.
bool above(const Collider2D& a, const Collider2D& b) {
  int sa = sortingOrderOf(a.gameObject()), sb = sortingOrderOf(b.gameObject());
  if (sa != sb) return sa > sb;
  float za = a.transform().position().z, zb = b.transform().position().z;
  if (za != zb) return za < zb;
  return a.creationOrder() > b.creationOrder();
}

void send(const Ref<GameObject>& target, void (Script::*callback)(), std::string_view operation) {
  GameObject* obj = target.get();
  if (!obj) return;
  // Goes through handles and checks each one again, since an earlier callback may have destroyed
  // or disabled a later script.
  for (auto& ref : obj->getComponents<Script>())
    if (Script* s = ref.get(); s && s->isActiveAndEnabled()) guard(*s, operation, [&] { (s->*callback)(); });
}

}  // namespace

void InputSystem::feedPointer(float screenX, float screenY, bool pressed, int pointer) {
  // Events wait here until beginFrame, so the state does not change in the middle of a frame.
  pendingPointer_.push_back({{screenX, screenY}, pressed, pointer});
}

// The result may point into touches_, which the next beginFrame changes, so read it within the
// frame. An unknown id gives a shared idle touch.
const InputSystem::Touch& InputSystem::touch(int id) const {
  static const Touch idle;
  for (const Touch& t : touches_)
    if (t.id == id) return t;
  return idle;
}

// Names are stored in lowercase and keyState lowers its argument too, so "Space" and "space" are
// the same key.
void InputSystem::feedKey(std::string_view name, bool pressed) { pendingKeys_.emplace_back(lowercase(name), pressed); }

void InputSystem::setCoordinateMapping(PointMapping screenToWorld, PointMapping worldToScreen) {
  screenToWorld_ = std::move(screenToWorld);
  worldToScreen_ = std::move(worldToScreen);
}

const InputSystem::KeyState& InputSystem::keyState(std::string_view name) const {
  static const KeyState idle;
  auto it = keys_.find(lowercase(name));
  return it == keys_.end() ? idle : it->second;
}

void InputSystem::beginFrame() {
  applyPointerEvents();
  applyKeyEvents();
  Engine* e = Engine::currentPtr();
  // Unscaled time keeps the axis moving while the time scale is 0.
  updateAxis(e ? e->unscaledDeltaTime() : 0.0f);
}

void InputSystem::applyPointerEvents() {
  pressedThisFrame_ = releasedThisFrame_ = false;
  // A released touch stays for the frame that reports its release and is dropped at the start of
  // the next.
  std::erase_if(touches_, [](const Touch& t) { return !t.held; });
  for (Touch& t : touches_) t.pressed = t.released = false;
  for (const PointerEvent& ev : pendingPointer_) {
    // Pointer 0 drives the primary pointer state; other ids are tracked as separate touches.
    if (ev.pointer != 0) {
      applyTouch(ev);
      continue;
    }
    pointer_ = ev.screen;
    if (ev.pressed && !held_) {
      // Keeps the position of the frame's first press, because later moves in the same queue
      // overwrite pointer_ and picking must use where the press began.
      if (!pressedThisFrame_) pressScreen_ = ev.screen;
      pressedThisFrame_ = true;
    }
    if (!ev.pressed && held_) releasedThisFrame_ = true;
    held_ = ev.pressed;
  }
  pendingPointer_.clear();
}

void InputSystem::applyTouch(const PointerEvent& ev) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == ev.pointer; });
  if (it == touches_.end()) {
    // Events for an unknown touch that is not pressed are ignored, so a stray release creates no
    // entry.
    if (!ev.pressed) return;
    it = touches_.insert(touches_.end(), Touch{ev.pointer});
  }
  it->screen = ev.screen;
  // Flags change on transitions alone: repeated pressed events update the position without
  // reporting a new press.
  if (ev.pressed && !it->held) it->pressed = true;
  if (!ev.pressed && it->held) it->released = true;
  it->held = ev.pressed;
}

void InputSystem::applyKeyEvents() {
  for (auto& [name, k] : keys_) k.pressed = k.released = false;
  for (auto& [name, pressed] : pendingKeys_) {
    // Creates the entry on a key's first event. A down and up in one queue sets both flags and
    // leaves held false.
    KeyState& k = keys_[name];
    if (pressed && !k.held) k.pressed = true;
    if (!pressed && k.held) k.released = true;
    k.held = pressed;
  }
  pendingKeys_.clear();
}

void InputSystem::updateAxis(float dt) {
  // Opposite keys cancel: left and right together give 1 - 1 = 0, and the axis moves back to rest.
  float target = float(keyHeld("right") || keyHeld("d")) - float(keyHeld("left") || keyHeld("a"));
  // Pressing the other way starts from rest, not from the old side.
  if (target != 0 && horizontal_ * target < 0) horizontal_ = 0;
  horizontal_ = moveTowards(horizontal_, target, kAxisSpeed * dt);
}

Ref<GameObject> InputSystem::pick(Vec2 world) const {
  PhysicsSystem* physics = PhysicsSystem::find();
  if (!physics) return {};
  std::vector<Collider2D*> hits = physics->collidersAt(world);
  if (hits.empty()) return {};
  // The order treats "drawn above" as "less", so the minimum is the topmost collider.
  return (*std::min_element(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) { return above(*a, *b); }))
      ->gameObjectRef();
}

void InputSystem::pointerEvents() {
  if (pressedThisFrame_) {
    bool toUi = false;
    if (interceptor_) guard("UI press", [&] { toUi = interceptor_(pressScreen_); });
    // A press taken by the interceptor leaves the target empty, so the drags and release that
    // follow reach no scene object.
    pressTarget_ = toUi ? Ref<GameObject>() : pick(screenToWorld(pressScreen_));
    send(pressTarget_, &Script::pointerDown, "pointerDown");
  } else if (held_) {
    send(pressTarget_, &Script::pointerDrag, "pointerDrag");
  }
  // Not an else branch: a quick tap sets both flags in one frame, and its target gets pointerDown
  // and then pointerUp.
  if (releasedThisFrame_) {
    send(pressTarget_, &Script::pointerUp, "pointerUp");
    pressTarget_ = {};
  }
}

}  // namespace pf
