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
  switch (tool) {
    case Tool::Plucker: plucker(other); break;
    case Tool::DentMachine: if (tag == "dent") manager().DentTouch(other); break;
    case Tool::PaintTool: if (tag == "mask") manager().MaskCollider(other); break;
    case Tool::Wrench: if (tag == "nut") manager().NutCollider(gameObjectRef(), other); break;
    case Tool::NewTyre: if (tag == "NutParent") manager().ApplyNewTyre(gameObjectRef(), other); break;
    case Tool::Shiner: triggerStay(collider); break;
  }
}

void ToolContact::triggerStay(Collider2D& collider) {
  Ref<GameObject> other = collider.gameObjectRef();
  if (tool == Tool::Shiner && other->tag == "scratch") manager().shinerCollider(gameObjectRef(), other);
}

// Empty-handed it takes a piece; holding one it drops it only in the bin.
void ToolContact::plucker(Ref<GameObject> other) {
  std::string& own = gameObject().tag;
  if (own == "plucker" && other->tag == "wood") {
    manager().WoodTouch(other);
  } else if (own == "busy" && other->name == "Bin") {
    own = "plucker";
    manager().BinTouch();
  }
}
