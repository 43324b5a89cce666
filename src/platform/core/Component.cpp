/*
 * Reads a component's transform and name from its owner, so it must be attached first, and reports
 * enabled changes to the engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pf {

Ref<GameObject> Component::gameObjectRef() const { return Ref<GameObject>(owner_); }
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an engine, only the flag changes.
  if (Engine* e = Engine::currentPtr()) e->refreshLive(*this);
}

}  // namespace pf
