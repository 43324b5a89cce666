#pragma once
// What scripts read of the player's input this frame: the primary pointer (left mouse button or first
// touch), keys by name ("space", "left", "right", "a", "d", ...) and the smoothed "Horizontal" axis.
// Reads as idle when no input system is installed.
#include <string_view>

#include "platform/core/Math.h"

namespace pf {

class Input {
 public:
  static Vec2 pointerPosition();       // screen pixels
  static Vec2 pointerWorldPosition();  // world units, through the camera
  static bool pointerPressed();        // went down this frame
  static bool pointerHeld();
  static bool pointerReleased();       // went up this frame

  static bool keyPressed(std::string_view name);
  static bool keyHeld(std::string_view name);
  static bool keyReleased(std::string_view name);

  // -1..1. Only "Horizontal" exists; any other name throws std::invalid_argument.
  static float getAxis(std::string_view axis);
};

}  // namespace pf
