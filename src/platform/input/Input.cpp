/*
 * Answers scripts' input queries from the InputSystem of the current engine. Each call looks the
 * system up again, so nothing here goes stale when the engine changes, and without a system the
 * reads give zero or false.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace pf {
namespace {
// Null when there is no current engine or it has no InputSystem, so callers must check before use.
const InputSystem* input() {
  Engine* e = Engine::currentPtr();
  return e ? e->system<InputSystem>() : nullptr;
}
}  // namespace

Vec2 Input::pointerPosition() {
  const InputSystem* in = input();
  return in ? in->pointerScreen() : Vec2{};
}

Vec2 Input::pointerWorldPosition() {
  const InputSystem* in = input();
  return in ? in->screenToWorld(in->pointerScreen()) : Vec2{};
}

bool Input::pointerPressed() { return input() && input()->pointerPressed(); }
bool Input::pointerHeld() { return input() && input()->pointerHeld(); }
bool Input::pointerReleased() { return input() && input()->pointerReleased(); }
bool Input::keyPressed(std::string_view name) { return input() && input()->keyPressed(name); }
bool Input::keyHeld(std::string_view name) { return input() && input()->keyHeld(name); }
bool Input::keyReleased(std::string_view name) { return input() && input()->keyReleased(name); }

float Input::getAxis(std::string_view axis) {
  // The name is checked before the system is looked up, so a wrong axis throws even where input
  // would read as idle.
  if (axis != "Horizontal") throw std::invalid_argument("input axis \"" + std::string(axis) + "\" is not set up");
  const InputSystem* in = input();
  return in ? in->horizontalAxis() : 0.0f;
}

}  // namespace pf
