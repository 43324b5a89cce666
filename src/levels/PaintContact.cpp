/*
 * Passes trigger contacts on to DecoManager, with wheelItem choosing between the wheel call and
 * the mask call.
 */
#include "levels/PaintContact.h"

#include "levels/DecoManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"

using namespace pf;

void PaintContact::triggerEnter(Collider2D& other) {
  Ref<GameObject> touched = other.gameObjectRef();
  if (wheelItem) {
    if (touched->tag == "Wheel") DecoManager::Instance->ChangeWheel(gameObjectRef(), touched);
    // A wheel item leaves here whatever it touched, so it doesn't paint masks.
    return;
  }
  if (touched->tag != "ColorMask") return;
  DecoManager::Instance->ColorMaskCollider(gameObjectRef(), touched);
  if (auto puff = gameObject().getComponentInChildren<ParticleSystem>()) puff->play();
}
