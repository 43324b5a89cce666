/*
 * Adds up physics steps in which the vehicle is tipped over and still, and calls StartPoint's
 * Dead() when the total reaches the limit.
 */
#include "driving/UprightRescue.h"

#include <algorithm>

#include "driving/StartPoint.h"
#include "platform/core/Time.h"
#include "platform/kit/GameManager.h"
#include "platform/physics/Rigidbody2D.h"

using namespace pf;

bool UprightRescue::stuck() const {
  const Ref<StartPoint> start = StartPoint::Instance;
  // A ride or a menu has the vehicle; the buttons come back when the child has it again.
  if (!start || !start->Rightutton || !start->Rightutton->activeInHierarchy()) return false;
  if (auto manager = GameObject::findObjectOfType<GameManager>(); manager && manager->isDead) return false;
  const float z = gameObject().transform().eulerAngles().z;
  // Measures the tilt either way round: 350 degrees gives 10, and 270 gives 90, which is over the
  // default limit.
  const float tilt = std::min(z, 360 - z);
  const Ref<Rigidbody2D> body = gameObject().getComponent<Rigidbody2D>();
  return tilt > tiltLimit && body && body->velocity().length() < stillSpeed;
}

void UprightRescue::fixedUpdate() {
  // One step that is not stuck returns the count to 0, so only unbroken time leads to a rescue.
  stuckFor_ = stuck() ? stuckFor_ + Time::fixedDeltaTime() : 0;
  if (stuckFor_ < stuckSeconds) return;
  stuckFor_ = 0;
  StartPoint::Instance->Dead();
}
