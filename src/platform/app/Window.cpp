#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace pf {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name;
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
  keepWindowed_ = s.keepWindowed;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ && RenderSystem::drawsInSoftware(renderer_)) {
    // OpenGL without a GPU: SDL's own renderer on the window's plain pixels is cheaper.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return false;
  }
  render_ = &render;
  Screen::attachWindow(this);
  setResolution(s.width, s.height, s.fullscreen);
  return true;
}

void Window::setResolution(int w, int h, bool fullscreen) {
  if (w <= 0 || h <= 0) return;
  fullscreen = fullscreen && !keepWindowed_;
  // Full screen takes the desktop's mode as it is; the game's size is scaled into it.
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen) SDL_SetWindowSize(window_, w, h);
  SDL_RenderSetLogicalSize(renderer_, w, h);
  width_ = w;
  height_ = h;
  fullscreen_ = fullscreen;
  render_->useRenderer(renderer_, w, h, RenderSystem::drawsInSoftware(renderer_));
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
      if (e.type == SDL_FINGERDOWN && touchFinger_ < 0) touchFinger_ = e.tfinger.fingerId;
      if (e.tfinger.fingerId != touchFinger_) break;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      float lx = 0, ly = 0;
      SDL_RenderWindowToLogical(renderer_, int(e.tfinger.x * float(ww)), int(e.tfinger.y * float(wh)), &lx, &ly);
      bool down = e.type != SDL_FINGERUP;
      input->feedPointer(lx, ly, down);
      if (!down) touchFinger_ = -1;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (input && !e.key.repeat) input->feedKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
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
