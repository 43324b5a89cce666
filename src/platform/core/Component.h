#pragma once
#include "platform/core/Object.h"

namespace pf {

class GameObject;
class Transform;

// Something attached to a scene object. The engine tells a component when it becomes live (its
// object active in the hierarchy and, for behaviours, enabled) and when it stops being live.
class Component : public Object {
 public:
  Component() = default;
  // A copy starts detached: not attached, awake or live yet.
  Component(const Component& o) : Object(o) {}
  GameObject& gameObject() const { return *owner_; }
  Ref<GameObject> gameObjectRef() const;
  Transform& transform() const;
  const std::string& name() const;

  virtual bool enabledFlag() const { return true; }
  bool isLive() const { return live_; }

 protected:
  // Engine components override these to join and leave their system.
  virtual void becameLive() {}
  virtual void stoppedBeingLive() {}
  virtual void awakeHook() {}
  virtual void destroyHook() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool live_ = false;
  bool awoken_ = false;
  bool destroyed_ = false;
};

// A component with an enabled flag.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool enabledFlag() const override { return enabled_; }
  bool isActiveAndEnabled() const { return isLive(); }

 private:
  bool enabled_ = true;
};

}  // namespace pf
