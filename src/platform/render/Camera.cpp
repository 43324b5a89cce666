/*
 * Picks the camera a scene is drawn through and converts points between output pixels and the
 * world plane z = 0. The conversions without a viewport ask the current render system for the
 * output size and fall back to its default size when there is none. The two directions undo each
 * other only when given the same viewport and an unmoved camera.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace pf {

PixelRect letterbox(int outputW, int outputH, float aspect) {
  float w = float(outputW), h = float(outputH);
  if (w <= 0 || h <= 0 || aspect <= 0) return {0, 0, w, h};
  // An output wider than the aspect keeps its height: 2000 x 900 at 16:9 gives a view 1600 wide at
  // x = 200.
  if (w / h > aspect) {
    float vw = h * aspect;
    return {(w - vw) / 2, 0, vw, h};
  }
  float vh = w / aspect;
  return {0, (h - vh) / 2, w, vh};
}

Ref<Camera> Camera::main() {
  Ref<Camera> first, tagged;
  GameObject::forEachRoot([&](const GameObject& root) {
    root.visit([&](const GameObject& o) {
      if (tagged || !o.activeInHierarchy()) return false;
      for (auto& cam : o.getComponents<Camera>()) {
        if (!cam->enabled()) continue;
        if (!first) first = cam;
        if (o.tag == "MainCamera") tagged = cam;
        // An object offers at most its first enabled camera.
        break;
      }
      return true;
    });
  });
  return tagged ? tagged : first;
}

PixelRect Camera::pixelRect() const {
  RenderSystem* rs = RenderSystem::current();
  return rs ? pixelRect(rs->outputWidth(), rs->outputHeight())
            : pixelRect(RenderSystem::kDefaultWidth, RenderSystem::kDefaultHeight);
}

Vec3 Camera::screenToWorld(Vec2 screen) const { return screenToWorld(screen, pixelRect()); }
Vec2 Camera::worldToScreen(Vec3 world) const { return worldToScreen(world, pixelRect()); }

Vec3 Camera::screenToWorld(Vec2 screen, const PixelRect& vp) const {
  Vec3 c = transform().position();
  float u = (screen.x - vp.x) / vp.w - 0.5f;
  float v = (screen.y - vp.y) / vp.h - 0.5f;
  // World y grows upward and pixel y downward, hence the minus.
  return {c.x + u * viewWidth(), c.y - v * viewHeight(), 0};
}

Vec2 Camera::worldToScreen(Vec3 world, const PixelRect& vp) const {
  Vec3 c = transform().position();
  float u = (world.x - c.x) / viewWidth() + 0.5f;
  float v = 0.5f - (world.y - c.y) / viewHeight();
  return {vp.x + u * vp.w, vp.y + v * vp.h};
}

}  // namespace pf
