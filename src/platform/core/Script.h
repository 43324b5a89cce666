#pragma once
// Game logic attached to a scene object. Override the callbacks you need.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace pf {

class BoxCollider;
class Collider2D;
struct Collision2D;

class Script : public Behaviour {
 public:
  Script() = default;
  Script(const Script& o) : Behaviour(o) {}
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void pointerDown() {}
  virtual void pointerDrag() {}
  virtual void pointerUp() {}
  virtual void triggerEnter(Collider2D& other) {}
  virtual void triggerStay(Collider2D& other) {}
  virtual void triggerExit(Collider2D& other) {}
  virtual void collisionEnter(const Collision2D& collision) {}
  virtual void triggerEnter3D(BoxCollider& other) {}
  virtual void triggerStay3D(BoxCollider& other) {}
  virtual void triggerExit3D(BoxCollider& other) {}

  // Runs `seq` at once up to its first wait. Starting on an inactive object logs an error.
  void startSequence(Sequence seq);
  // Named, so that `stopSequence(name)` can stop it.
  void startSequence(std::string_view name, Sequence seq);
  template <class C, class... Args>
  void startSequence(std::string_view name, Sequence (C::*op)(Args...), Args... args) {
    startSequence(name, (static_cast<C*>(this)->*op)(args...));
  }
  void stopSequence(std::string_view name);
  void stopAllSequences();

  // Runs `fn` under the failure guard, naming this script and `operation` in the log line.
  template <class F>
  void guarded(std::string_view operation, F&& fn);

  bool started() const { return started_; }

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;
  void awakeHook() override { awake(); }
  void destroyHook() override;

 private:
  friend class Engine;
  bool started_ = false;
};

}  // namespace pf

#include "platform/core/Guard.h"

template <class F>
void pf::Script::guarded(std::string_view operation, F&& fn) {
  pf::guard(*this, operation, std::forward<F>(fn));
}
