#pragma once
// Once a frame, tries again the preference writes that wait for a locked file, without waiting for
// the lock, so a file another program holds never holds up a frame.
#include "platform/core/System.h"

namespace pf {

class PrefsSystem : public System {
 public:
  void advance(float dt, float unscaledDt) override;
};

}  // namespace pf
