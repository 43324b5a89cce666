#pragma once
// Showing an object bound to an operation: `shown` runs each time the object (or a parent) is
// shown again, for pieces of a page that should appear with it.
#include <functional>

#include "platform/core/Script.h"

namespace pf {

class EnableTrigger : public Script {
 public:
  std::function<void()> shown;

  void onEnable() override;
};

}  // namespace pf
