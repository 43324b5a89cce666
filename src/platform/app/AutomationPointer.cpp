/*
 * Turns world positions into screen points, hit-tests them before or after a press, and feeds
 * pointer and key events to the current engine's input system, which is looked up again on each
 * call.
 */
#include "platform/app/AutomationPointer.h"

#include <cstdio>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace pf {
namespace {

InputSystem& input() {
  Engine* e = Engine::currentPtr();
  InputSystem* in = e ? e->system<InputSystem>() : nullptr;
  if (!in) throw std::runtime_error("there is no input system to press with");
  return *in;
}

bool within(const GameObject& hit, const GameObject& target) {
  // The climb goes from the hit object up through its parents, so a press on a label inside a
  // button counts for the button, while a press on the button does not count for the label.
  for (const GameObject* o = &hit; o; o = o->parentPtr())
    if (o == &target) return true;
  return false;
}

std::string where(Vec2 screen) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", screen.x, screen.y);
  return buf;
}

}  // namespace

Vec2 screenPoint(Vec3 world) { return input().worldToScreen(world.xy()); }

UiCheck checkUiAt(const GameObject& target, Vec2 screen) {
  UIHit hit = raycastUI(input().screenToWorld(screen));
  // With no UI under the point uiTakesPress stays false and problem stays empty, which leaves the
  // press to the colliders.
  if (!hit) return {};
  if (within(*hit.object, target)) return {true, ""};
  return {true, "the press at screen " + where(screen) + " lands on \"" + hit.object->name + "\""};
}

std::string checkColliderPress(const GameObject& target, Vec2 screen) {
  Ref<GameObject> took = input().pressedObject();
  if (!took) return "nothing pressable at screen " + where(screen);
  if (within(*took, target)) return "";
  return "the press at screen " + where(screen) + " lands on \"" + took->name + "\"";
}

void feedPointerState(Vec2 screen, bool pressed, int pointer) { input().feedPointer(screen.x, screen.y, pressed, pointer); }

void feedKeyState(const std::string& name, bool pressed) { input().feedKey(name, pressed); }

}  // namespace pf
