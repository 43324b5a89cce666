/*
 * Answers size queries from the attached window, else from the current render system, else from
 * default dimensions. Resolution requests go to the window or, without one, to the render system.
 * The window pointer is borrowed, so it must be replaced or set to null before that window is
 * destroyed.
 */
#include "platform/app/Screen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/app/Window.h"
#include "platform/core/Guard.h"
#include "platform/render/RenderSystem.h"

namespace pf {
namespace {

struct ScreenState {
  Window* window = nullptr;
  bool headlessFullscreen = false;
  std::vector<std::pair<int, Screen::AppStateListener>> listeners;
  // Ids count up and are not reused after a removal, so an old id cannot remove a newer listener.
  int nextId = 1;
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

}  // namespace

int Screen::width() {
  if (Window* w = state().window) return w->width();
  RenderSystem* rs = RenderSystem::current();
  return rs ? rs->outputWidth() : RenderSystem::kDefaultWidth;
}

int Screen::height() {
  if (Window* w = state().window) return w->height();
  RenderSystem* rs = RenderSystem::current();
  return rs ? rs->outputHeight() : RenderSystem::kDefaultHeight;
}

bool Screen::fullScreen() {
  if (Window* w = state().window) return w->fullscreen();
  return state().headlessFullscreen;
}

void Screen::setResolution(int w, int h, bool fullscreen) {
  if (Window* win = state().window) {
    win->setResolution(w, h, fullscreen);
    return;
  }
  // Remembered only so that fullScreen() can report the request back when there is no window.
  state().headlessFullscreen = fullscreen;
  if (RenderSystem* rs = RenderSystem::current()) rs->setOutputSize(w, h);
}

int Screen::addAppStateListener(AppStateListener fn) {
  int id = state().nextId++;
  state().listeners.emplace_back(id, std::move(fn));
  return id;
}

void Screen::removeAppStateListener(int id) {
  std::erase_if(state().listeners, [id](const auto& l) { return l.first == id; });
}

void Screen::notifyAppState(AppState s) {
  // Copied: a listener may subscribe or unsubscribe.
  auto listeners = state().listeners;
  // Because of the copy, a listener removed during this round may still be called, and one added
  // waits for the next.
  for (auto& [id, fn] : listeners) guard("app state listener", [&] { fn(s); });
}

void Screen::attachWindow(Window* window) { state().window = window; }

}  // namespace pf
