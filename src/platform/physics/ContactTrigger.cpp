/*
 * Runs the bound operation, under guard, when the touched collider's object has the wanted tag; an
 * unset operation is passed over.
 */
#include "platform/physics/ContactTrigger.h"

#include "platform/core/Guard.h"
#include "platform/physics/Collider2D.h"

namespace pf {

void ContactTrigger::triggerEnter(Collider2D& other) {
  Ref<GameObject> touched = other.gameObjectRef();
  if (!enter || touched->tag != tag) return;
  guard(*this, "contact", [&] { enter(touched); });
}

}  // namespace pf
