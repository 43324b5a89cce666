#pragma once
// Turns its object to the world rotation FinalScale, in degrees about x, y and z.
#include "animation/TweenHelper.h"

class RotateHelper : public TweenHelper {
 protected:
  void requestTween() override;
};
