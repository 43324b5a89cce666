#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/app/Screen.h"
#include "platform/app/WindowRenderer.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace pf {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The part of the display that windows may use (the whole display when it cannot be asked).
SDL_Rect usableArea(SDL_Window* window) {
  int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
    SDL_GetDisplayBounds(display, &area);
  return area;
}

// w x h, shrunk to `area` keeping its shape (never enlarged), centred in it.
SDL_Rect fitted(int w, int h, SDL_Rect area) {
  double scale = 1;
  if (area.w > 0 && area.h > 0) scale = std::min({1.0, double(area.w) / w, double(area.h) / h});
  int fw = std::max(1, int(w * scale)), fh = std::max(1, int(h * scale));
  return {area.x + (area.w - fw) / 2, area.y + (area.h - fh) / 2, fw, fh};
}

std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name;
}

// With no display SDL falls back to a driver that draws nowhere, and the game would run unseen.
bool drawsNowhereUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  bool nowhere = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  return nowhere && !(asked && *asked);
}

}  // namespace

Window::~Window() {
  Screen::attachWindow(nullptr);
  if (render_) render_->useRenderer(nullptr, width_, height_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const Settings& s, RenderSystem& render) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("no display for the window: ") + SDL_GetError());
    return false;
  }
  if (drawsNowhereUnasked()) {
    Log::error(std::string("no display for the window (SDL found only its \"") + SDL_GetCurrentVideoDriver() +
               "\" video driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  keepWindowed_ = s.keepWindowed;
  SDL_Rect place = fitted(s.width, s.height, usableArea(nullptr));
  window_ = SDL_CreateWindow(s.title.c_str(), place.x, place.y, place.w, place.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  renderer_ = createWindowRenderer(window_);
  if (!renderer_) {
    Log::error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return false;
  }
  render_ = &render;
  Screen::attachWindow(this);
  useSize(s.width, s.height);
  if (s.fullscreen) setFullscreen(true);
  return true;
}

// Every scene start asks for the stored size again: the same size leaves the window as the player
// has it (resized, or full screen). Whether to play full screen is the player's choice (F11, Esc,
// --fullscreen), not the scene's.
void Window::setResolution(int w, int h, bool /*fullscreen*/) {
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
  useSize(w, h);
  if (!fullscreen_) placeWindow();
}

// The game draws at w x h; SDL scales that into the window or the display, with bars where the
// shapes differ, so the whole picture always shows.
void Window::useSize(int w, int h) {
  SDL_RenderSetLogicalSize(renderer_, w, h);
  width_ = w;
  height_ = h;
  render_->useRenderer(renderer_, w, h, RenderSystem::drawsInSoftware(renderer_));
}

void Window::placeWindow() {
  SDL_Rect area = usableArea(window_);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    area.w -= left + right;
    area.h -= top + bottom;
    area.x += left;
    area.y += top;
  }
  SDL_Rect place = fitted(width_, height_, area);
  SDL_SetWindowSize(window_, place.w, place.h);
  SDL_SetWindowPosition(window_, place.x, place.y);
}

void Window::setFullscreen(bool on) {
  on = on && !keepWindowed_;
  if (on == fullscreen_) return;
  // Full screen takes the desktop's mode as it is; the game's picture is scaled into it. The window
  // goes to the display's corner first: without a window manager to do it, a full-screen window
  // would stay where it was and hang off the display.
  if (on) {
    SDL_Rect display{0, 0, 0, 0};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    SDL_SetWindowPosition(window_, display.x, display.y);
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fullscreen_ = on;
  if (!on) placeWindow();
}

void Window::pollEvents(InputSystem* input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
}

void Window::handle(const SDL_Event& e, InputSystem* input) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        setForeground(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        setForeground(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setForeground(true);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setForeground(false);
      break;
    // Mouse coordinates arrive in the logical size already (the renderer converts them).
    case SDL_MOUSEMOTION:
      if (input && e.motion.which != SDL_TOUCH_MOUSEID)
        input->feedPointer(float(e.motion.x), float(e.motion.y), (e.motion.state & SDL_BUTTON_LMASK) != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (input && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input->feedPointer(float(e.button.x), float(e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!input) break;
      int pointer = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (pointer < 0) break;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      float lx = 0, ly = 0;
      SDL_RenderWindowToLogical(renderer_, int(e.tfinger.x * float(ww)), int(e.tfinger.y * float(wh)), &lx, &ly);
      bool down = e.type != SDL_FINGERUP;
      input->feedPointer(lx, ly, down, pointer);
      if (!down) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!fullscreen_);
      if (e.key.keysym.sym == SDLK_ESCAPE) setFullscreen(false);
      [[fallthrough]];
    case SDL_KEYUP:
      if (input && !e.key.repeat) input->feedKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

// Each finger is a pointer of its own, numbered from 0 (the primary pointer) by the lowest number
// free when it goes down; -1 for a finger that is not down.
int Window::fingerPointer(int64_t finger, bool goingDown) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!goingDown) return -1;
  auto taken = [&](int n) {
    return std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; });
  };
  int pointer = 0;
  while (taken(pointer)) ++pointer;
  fingers_[finger] = pointer;
  return pointer;
}

void Window::setForeground(bool foreground) {
  if (foreground == foreground_) return;
  foreground_ = foreground;
  Screen::notifyAppState(foreground ? AppState::Foreground : AppState::Background);
}

double Window::pace() {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t step = uint64_t(double(freq) * kFrameSeconds);
  uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrame_ == 0 || now > nextFrame_ + step) nextFrame_ = now;  // first frame, or fell behind
  while (now < nextFrame_) {
    uint64_t msLeft = (nextFrame_ - now) * 1000 / freq;
    SDL_Delay(msLeft > 1 ? Uint32(msLeft - 1) : 0);
    now = SDL_GetPerformanceCounter();
  }
  nextFrame_ += step;
  double seconds = lastFrame_ ? double(now - lastFrame_) / double(freq) : kFrameSeconds;
  lastFrame_ = now;
  return seconds;
}

}  // namespace pf
