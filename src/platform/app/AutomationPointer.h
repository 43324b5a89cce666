#pragma once
// How the automation runner presses like a player: it feeds the input system the screen events the
// window would, at an object's centre, and checks that the hit-test there lands on that object (or
// on something inside it). UI hits are known before the press; a collider hit once the press's
// frame has run, from what the input system picked.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pf {

// `world` on screen, through the mapping the input system uses for real presses.
Vec2 screenPoint(Vec3 world);

struct UiCheck {
  bool uiTakesPress = false;
  std::string problem;  // the press would land on another UI element
};
UiCheck checkUiAt(const GameObject& target, Vec2 screen);
// After the press's frame: empty when the press reached `target`, else what took it instead.
std::string checkColliderPress(const GameObject& target, Vec2 screen);

// Throw std::runtime_error when no input system is installed.
// `pointer` 0 is the primary pointer; others are further fingers.
void feedPointerState(Vec2 screen, bool pressed, int pointer = 0);
void feedKeyState(const std::string& name, bool pressed);

}  // namespace pf
