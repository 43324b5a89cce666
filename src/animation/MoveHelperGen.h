#pragma once
// Moves its object to the local position FinalScale (always linear).
#include "animation/TweenHelper.h"

class MoveHelperGen : public TweenHelper {
 protected:
  void requestTween() override;
};
