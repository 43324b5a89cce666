/*
 * Opens the finish menu when a box collider tagged "Player" enters the trigger.
 */
#include "driving/FinishTrigger.h"

#include "platform/physics/BoxCollider.h"

void FinishTrigger::triggerEnter3D(pf::BoxCollider& other) {
  if (other.gameObject().tag == "Player") finishMenu->setActive(true);
}
