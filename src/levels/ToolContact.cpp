/*
 * Turns trigger contacts into calls on the repair manager, choosing the call by the kind of tool
 * and the tag or name of the thing touched. Most tools report when a contact begins, while the
 * shiner also reports for as long as it lasts. The manager's Instance must be set before the first
 * contact.
 */
#include "levels/ToolContact.h"

#include "levels/RepairManager.h"
#include "platform/physics/Collider2D.h"

using namespace pf;

namespace {
RepairManager& manager() { return *RepairManager::Instance; }
}  // namespace

void ToolContact::triggerEnter(Collider2D& collider) {
  Ref<GameObject> other = collider.gameObjectRef();
  const std::string& tag = other->tag;
  if (tool == Tool::Plucker) plucker(other);
  if (tool == Tool::DentMachine && tag == "dent") manager().DentTouch(other);
  if (tool == Tool::PaintTool && tag == "mask") manager().MaskCollider(other);
  if (tool == Tool::Wrench && tag == "nut") manager().NutCollider(gameObjectRef(), other);
  if (tool == Tool::NewTyre && tag == "NutParent") manager().ApplyNewTyre(gameObjectRef(), other);
  if (tool == Tool::Shiner) triggerStay(collider);  // the first step of rubbing counts too
}

void ToolContact::triggerStay(Collider2D& collider) {
  Ref<GameObject> other = collider.gameObjectRef();
  if (tool == Tool::Shiner && other->tag == "scratch") manager().shinerCollider(gameObjectRef(), other);
}

// Empty-handed it takes a piece; holding one it drops it only in the bin.
void ToolContact::plucker(Ref<GameObject> other) {
  // This is a reference, so the assignment below changes the tool's real tag and it can take wood
  // again.
  std::string& own = gameObject().tag;
  if (own == "plucker" && other->tag == "wood") {
    manager().WoodTouch(other);
  } else if (own == "busy" && other->name == "Bin") {
    own = "plucker";
    manager().BinTouch();
  }
}
