#pragma once
#include "platform/core/Math.h"

namespace pf {

// Implemented by components that draw (sprite renderers, UI images), so that services other than
// the renderer (opacity tweens, pointer picking) can read and set them without depending on it.
class Visual {
 public:
  virtual ~Visual() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
  virtual int sortingOrder() const = 0;
};

}  // namespace pf
