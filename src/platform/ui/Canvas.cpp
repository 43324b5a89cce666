/*
 * Places root canvases over the camera's view, sorts the live canvases from bottom to top and
 * walks the elements each one draws. The list of live canvases is kept between calls, while
 * inDrawOrder sorts a copy of it each time. forEachElement passes on each active element with the
 * clipping rectangles above it and stops at nested canvases, which are in the list themselves when
 * live and get their own walk.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/StructureCache.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pf {
void Canvas::fitToCamera(const Camera* camera) {
  if (gameObject().parentPtr()) return;  // nested canvases only order their part of the tree
  float height = camera ? camera->viewHeight() : 2 * Camera::kDefaultSize;
  float width = camera ? camera->viewWidth() : height * Camera::kDefaultAspect;
  Vec3 center = camera ? camera->transform().position() : Vec3{};
  // The larger ratio wins, so the reference size covers the view and may stick out on one axis. A
  // 12 by 9 view gives max(12 / 1280, 9 / 720) = 0.0125, which makes the canvas 16 world units
  // wide and 9 high.
  float s = std::max(width / referenceSize.x, height / referenceSize.y);
  Transform& t = transform();
  Vec3 position{center.x, center.y, 0};
  if (!(t.localPosition() == position)) t.setLocalPosition(position);
  if (!(t.localScale() == Vec3{s, s, 1})) t.setLocalScale({s, s, 1});
}

float Canvas::unitScale() const { return transform().lossyScale().y; }

Ref<Canvas> Canvas::of(const GameObject& obj) { return obj.getComponentInParent<Canvas>(); }

namespace {

// Live canvases in hierarchy order.
const std::vector<Ref<Canvas>>& liveCanvases() {
  static StructureCache<Ref<Canvas>> kept;
  return kept.get([](std::vector<Ref<Canvas>>& canvases) {
    GameObject::forEachRoot([&](const GameObject& root) {
      for (auto& c : root.getComponentsInChildren<Canvas>())
        if (c->isLive()) canvases.push_back(c);
    });
  });
}

}  // namespace

std::vector<Ref<Canvas>> Canvas::inDrawOrder() {
  // Sorted each time: scripts set the orders and modes directly.
  std::vector<Ref<Canvas>> canvases = liveCanvases();
  std::stable_sort(canvases.begin(), canvases.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
    bool aTop = a->renderMode == RenderMode::Overlay, bTop = b->renderMode == RenderMode::Overlay;
    // The mode decides before the orders are looked at: a world canvas of order 5 still lies below
    // an overlay one of order 0.
    if (aTop != bTop) return bTop;
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

namespace {
void visitElements(GameObject& obj, Canvas::Clips& clips, const std::function<void(GameObject&, const Canvas::Clips&)>& fn) {
  fn(obj, clips);
  Ref<RectTransform> rect = obj.getComponent<RectTransform>();
  bool clipping = rect && rect->clipsChildren;
  // Pushed after the call for the object itself, so a rectangle clips its descendants but not its
  // own element. The pop below keeps the shared list right for the next sibling.
  if (clipping) clips.push_back(rect.get());
  for (size_t i = 0; i < obj.childCount(); ++i) {
    GameObject& child = *obj.childPtr(i);
    if (child.activeInHierarchy() && !child.getComponent<Canvas>()) visitElements(child, clips, fn);
  }
  if (clipping) clips.pop_back();
}
}  // namespace

void Canvas::forEachElement(const std::function<void(GameObject&, const Clips&)>& fn) const {
  if (!gameObject().activeInHierarchy()) return;
  Clips clips;
  visitElements(gameObject(), clips, fn);
}

void Canvas::becameLive() {
  Ref<Camera> camera = Camera::main();
  fitToCamera(camera.get());
}

Ref<GameObject> createCanvas(std::string name, RenderMode mode, int order) {
  Ref<GameObject> obj = GameObject::create(std::move(name));
  obj->addComponent<RectTransform>(Canvas::referenceSize);
  obj->addComponent<Canvas>(mode, order);
  return obj;
}

}  // namespace pf
