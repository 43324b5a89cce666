#pragma once
// A canvas holds UI elements as ordinary child objects. It sits in camera space: a root canvas is
// centred on the main camera's view and scaled so that its reference size covers the view, so an
// element's local position is in canvas units and its world position in world units.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pf {

class Camera;
class RectTransform;

// Overlay canvases draw, and take presses, above the world and above world-mode canvases.
enum class RenderMode { Overlay, World };

class Canvas : public Behaviour {
 public:
  static constexpr Vec2 referenceSize{1280, 720};

  Canvas() = default;
  explicit Canvas(RenderMode mode, int order = 0) : renderMode(mode), sortingOrder(order) {}

  RenderMode renderMode = RenderMode::Overlay;
  int sortingOrder = 0;  // higher on top, within a render mode

  // Moves a root canvas onto `camera`'s view (the default view when there is no camera).
  void fitToCamera(const Camera* camera);
  // World units per canvas unit.
  float unitScale() const;

  // The canvas that draws `obj`: the nearest one on it or above it; empty when none.
  static Ref<Canvas> of(const GameObject& obj);
  // Live canvases from the bottom to the top: world mode below overlay, then by sorting order,
  // then in hierarchy order.
  static std::vector<Ref<Canvas>> inDrawOrder();

  // The clipping rectangles above an element, outermost first.
  using Clips = std::vector<const RectTransform*>;
  // The active objects this canvas draws, in draw order (parents before children, earlier siblings
  // first), without those of canvases nested in it.
  void forEachElement(const std::function<void(GameObject&, const Clips&)>& fn) const;

 protected:
  void becameLive() override;
};

// A root canvas object named `name`, fitted to the main camera.
Ref<GameObject> createCanvas(std::string name, RenderMode mode = RenderMode::Overlay, int order = 0);

}  // namespace pf
