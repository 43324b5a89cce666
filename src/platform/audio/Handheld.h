#pragma once

namespace pf {

// The device's vibration: a short rumble on a connected gamepad; nothing when there is none.
class Handheld {
 public:
  static void vibrate();
  static constexpr unsigned kRumbleMilliseconds = 400;
};

}  // namespace pf
