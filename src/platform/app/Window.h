#pragma once
// The desktop window: an SDL2 window with the GPU renderer where there is one (SDL's software
// renderer otherwise). The game draws at a logical size (the requested resolution) that SDL scales
// into the window, with bars where the window's shape differs. The window opens at that size,
// shrunk to fit the usable desktop and centred; F11 toggles full screen and Esc leaves it.
#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace pf {

class InputSystem;
class RenderSystem;

class Window {
 public:
  struct Settings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool keepWindowed = false;  // never full screen (F11 and --fullscreen are ignored)
    std::string title;
  };

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Opens the window and hands its renderer to `render`; false (logged) when there is no display.
  bool open(const Settings& settings, RenderSystem& render);
  void setResolution(int w, int h, bool fullscreen);
  int width() const { return width_; }
  int height() const { return height_; }
  bool fullscreen() const { return fullscreen_; }
  bool closed() const { return closed_; }

  // Handles the waiting events: pointer and keys go to `input` (when given), focus changes become
  // app-state changes, a close request ends the run.
  void pollEvents(InputSystem* input);
  // Sleeps what is left of a 1/60 s frame (vsync may already have done so) and returns the real
  // seconds since the previous call.
  double pace();

 private:
  void handle(const SDL_Event& e, InputSystem* input);
  void useSize(int w, int h);
  void placeWindow();  // the game's size, shrunk to fit the usable desktop, centred
  void setFullscreen(bool on);
  void setForeground(bool foreground);
  int fingerPointer(int64_t finger, bool goingDown);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  RenderSystem* render_ = nullptr;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool keepWindowed_ = false;
  bool closed_ = false;
  bool foreground_ = true;
  std::map<int64_t, int> fingers_;  // the fingers that are down, by pointer number
  uint64_t lastFrame_ = 0;
  uint64_t nextFrame_ = 0;
};

}  // namespace pf
