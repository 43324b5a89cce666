#pragma once
// The output the game draws into, as scripts see it: its size in pixels, the resolution request of
// the settings, and the app-state changes (the window gaining or losing focus).
#include <functional>

namespace pf {

class Window;

enum class AppState { Foreground, Background };

class Screen {
 public:
  using AppStateListener = std::function<void(AppState)>;

  static int width();
  static int height();
  static bool fullScreen();
  // Full screen keeps the desktop's mode and scales w x h into it; windowed (or --windowed runs)
  // make a window of w x h. Headless runs resize the offscreen output.
  static void setResolution(int w, int h, bool fullscreen);

  static int addAppStateListener(AppStateListener fn);
  static void removeAppStateListener(int id);
  static void notifyAppState(AppState state);

  // The window that resolution requests go to (null: headless).
  static void attachWindow(Window* window);
};

}  // namespace pf
