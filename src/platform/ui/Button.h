#pragma once
// A button: its `onClick` bindings run when a press that began on it is released over it.
#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

namespace pf {

class Button : public Selectable {
 public:
  std::vector<std::function<void()>> onClick;

  bool handlesClick() const override { return true; }
  void onPointerClick(const PointerEvent& e) override;
  // Runs the bindings in order, each under the failure guard.
  void click();
};

}  // namespace pf
