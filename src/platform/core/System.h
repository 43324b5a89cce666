#pragma once
// An engine service that takes part in the frame (physics, input, tweens, rendering, audio).
// Each hook is one step of the frame, in the order of Engine::frame().
namespace pf {

class GameObject;

class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame() {}                        // 1. input
  virtual void beforeFixedUpdate(float dt) {}         // 4. push transforms
  virtual void afterFixedUpdate(float dt) {}          // 4. step, contacts, write back
  virtual void pointerEvents() {}                     // 5.
  virtual void advance(float dt, float unscaledDt) {}  // 8. tweens, clips, particles, audio
  virtual void render() {}                            // 10.
  virtual void objectDestroyed(GameObject& obj) {}    // an object is about to be freed
  virtual void sceneUnloaded() {}                     // the old scene's objects are gone
};

}  // namespace pf
