#pragma once
// Scales its object to the local scale FinalScale.
#include "animation/TweenHelper.h"

class ScaleHelper2 : public TweenHelper {
 protected:
  void requestTween() override;
};
