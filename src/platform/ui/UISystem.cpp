/*
 * Ties the UI to the engine's input and render systems: it hands pointers to the event system and
 * draws the canvases as a render overlay. The first pointer's press arrives through the input
 * system's interceptor, while its moves and release, and all events of further fingers, are
 * handled in `pointerEvents`. Presses, pointer handling and drawing each call `settle` first, so
 * hit tests and pictures use canvases fitted to the current camera. Pointers that no element took
 * are kept in `resting_` and offered to hold buttons until they are taken, wander off or are let
 * go.
 */
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/StructureCache.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace pf {
namespace {

Vec3 pointerWorld(const InputSystem& input) { return input.screenToWorld(input.pointerScreen()); }

// The pixel box that every clipping rectangle covers; false when it is empty.
bool clipBox(const DrawContext& context, const Canvas::Clips& clips, SDL_Rect& out) {
  // Starts from a box larger than any screen and narrows it by each rectangle: x ranges 100 to 300
  // and 200 to 400 leave 200 to 300. Ranges that do not meet, such as 100 to 200 and 300 to 400,
  // give a width of -100 and so false.
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  for (const RectTransform* clip : clips) {
    const Transform& t = clip->transform();
    Vec2 a = context.worldToPixel(t.transformPoint(clip->min()));
    Vec2 b = context.worldToPixel(t.transformPoint(clip->max()));
    // Min and max sort the two corners, since the way to pixels may swap which one is smaller.
    x0 = std::max(x0, std::min(a.x, b.x));
    x1 = std::min(x1, std::max(a.x, b.x));
    y0 = std::max(y0, std::min(a.y, b.y));
    y1 = std::min(y1, std::max(a.y, b.y));
  }
  out = {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)), int(std::lround(y1 - y0))};
  return out.w > 0 && out.h > 0;
}

// The live canvases' scroll views.
const std::vector<Ref<ScrollRect>>& scrollViews() {
  static StructureCache<Ref<ScrollRect>> kept;
  return kept.get([](std::vector<Ref<ScrollRect>>& views) {
    for (auto& canvas : Canvas::inDrawOrder())
      for (auto& scroll : canvas->gameObject().getComponentsInChildren<ScrollRect>()) views.push_back(scroll);
  });
}

}  // namespace

UISystem* UISystem::current() {
  Engine* e = Engine::currentPtr();
  return e ? e->system<UISystem>() : nullptr;
}

void UISystem::beginFrame() { connect(); }

// Called every frame, because either system may be absent at first. The flags make each connection
// happen once; without them another overlay would be added per frame and the UI drawn repeatedly.
void UISystem::connect() {
  Engine& engine = Engine::current();
  if (!connectedToInput_) {
    if (InputSystem* input = engine.system<InputSystem>()) {
      input->setPressInterceptor([this, input](Vec2 screen) {
        // A press can come before this frame's `pointerEvents`, so the layout is settled here for
        // the hit test.
        settle();
        bool took = events_.press(input->screenToWorld(screen));
        pressed(0, screen, took);
        return took;
      });
      connectedToInput_ = true;
    }
  }
  if (!connectedToRender_) {
    if (RenderSystem* render = engine.system<RenderSystem>()) {
      render->addOverlay([this](DrawContext& context) { draw(context); });
      connectedToRender_ = true;
    }
  }
}

void UISystem::pointerEvents() {
  settle();
  InputSystem* input = Engine::current().system<InputSystem>();
  if (!input) return;
  // Hidden and resting pointers come before the moves, so a press that a hold button takes here is
  // already followed in the same frame.
  events_.followHidden([&](int pointer) {
    return pointer == 0 ? pointerWorld(*input) : input->screenToWorld(input->touch(pointer).screen);
  });
  followResting(*input);
  if (events_.pressing()) {
    if (input->pointerHeld()) events_.move(pointerWorld(*input));
    // Also releases when the pointer is simply no longer held, so a press cannot outlast a release
    // that was not reported.
    if (input->pointerReleased() || !input->pointerHeld()) events_.release(pointerWorld(*input));
  }
  otherFingers(*input);
}

// Fingers after the first press, move and release on the UI only.
void UISystem::otherFingers(const InputSystem& input) {
  for (const InputSystem::Touch& t : input.touches()) {
    Vec3 world = input.screenToWorld(t.screen);
    // Press, move and release are checked in that order, so a tap that starts and ends within one
    // frame still gets both its ends.
    if (t.pressed) pressed(t.id, t.screen, events_.press(world, t.id));
    if (t.held) events_.move(world, t.id);
    if (t.released) events_.release(world, t.id);
  }
}

// Remembers where an untaken pointer went down, in screen coordinates; a taken one is dropped,
// which also clears an older entry under the same id.
void UISystem::pressed(int pointer, Vec2 screen, bool tookIt) {
  if (tookIt)
    resting_.erase(pointer);
  else
    resting_[pointer] = screen;
}

void UISystem::followResting(const InputSystem& input) {
  for (auto it = resting_.begin(); it != resting_.end();) {
    const bool primary = it->first == 0;
    const bool held = primary ? input.pointerHeld() : input.touch(it->first).held;
    // A pointer that is let go is dropped without an offer. Pressed and Wandered both end the
    // waiting, so only Waiting keeps the entry for the next frame.
    const Vec2 screen = primary ? input.pointerScreen() : input.touch(it->first).screen;
    // Both ends through today's camera, so that a view that moved on does not move the finger.
    if (!held || events_.offerHoldButton(input.screenToWorld(screen), input.screenToWorld(it->second), it->first) !=
                     EventSystem::Offer::Waiting)
      it = resting_.erase(it);
    else
      ++it;
  }
}

void UISystem::sceneUnloaded() {
  // Forgotten so that a finger held across the change is not offered to buttons shown later.
  resting_.clear();
  events_.releaseAll({});
}

void UISystem::settle() {
  Ref<Camera> camera = Camera::main();
  // Without a main camera this passes null, and the canvases take the default view.
  for (auto& canvas : Canvas::inDrawOrder()) canvas->fitToCamera(camera.get());
  std::vector<Ref<ScrollRect>> views = scrollViews();  // syncing may change the hierarchy
  // Checked again at each turn, as an earlier sync may have removed or disabled a later view.
  for (const Ref<ScrollRect>& scroll : views)
    if (scroll && scroll->isLive()) guard(*scroll, "sync scroll bars", [&] { scroll->syncScrollbars(); });
}

void UISystem::draw(const DrawContext& context) {
  settle();
  SDL_Renderer* renderer = context.renderer();
  // The clip region found here is put back after each clipped element, so neither the next element
  // nor later drawing inherits a view port's box.
  SDL_Rect outer{};
  SDL_RenderGetClipRect(renderer, &outer);
  bool outerOn = SDL_RenderIsClipEnabled(renderer);
  for (auto& canvas : Canvas::inDrawOrder()) {
    canvas->forEachElement([&](GameObject& obj, const Canvas::Clips& clips) {
      SDL_Rect box{};
      if (!clips.empty()) {
        // Leaves before the renderer's clip is touched, so there is nothing to restore.
        if (!clipBox(context, clips, box)) return;
        // Keeps the element within the region that was already set as well as within its view
        // ports.
        if (outerOn) SDL_IntersectRect(&box, &outer, &box);
        SDL_RenderSetClipRect(renderer, &box);
      }
      for (auto& g : obj.getComponents<Graphic>())
        if (g->isLive()) guard(*g, "draw", [&] { g->draw(context); });
      if (!clips.empty()) SDL_RenderSetClipRect(renderer, outerOn ? &outer : nullptr);
    });
  }
}

}  // namespace pf
