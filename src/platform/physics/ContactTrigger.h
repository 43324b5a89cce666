#pragma once
// Contacts bound to operations: when a trigger of this object starts touching a collider tagged
// `tag`, `enter` runs with that collider's object. For tools whose contacts a scene wires up.
#include <functional>
#include <string>

#include "platform/core/Script.h"

namespace pf {

class ContactTrigger : public Script {
 public:
  std::string tag;
  std::function<void(Ref<GameObject>)> enter;

  void triggerEnter(Collider2D& other) override;
};

}  // namespace pf
