/*
 * Slides a tool along a fixed horizontal line while foam and spray sound run from press to
 * release. Contacts reach rub(), which passes them to AssemblyManagerNew only in one scene and
 * only for a sponge on a soapBubble spot.
 */
#include "workshop/ToolDrag1.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace {
constexpr float kMinX = -5.64f, kMaxX = 3.75f;
constexpr float kHeight = 2;
}  // namespace

void ToolDrag1::pointerDown() {
  if (spongeParticles) spongeParticles->play();
  SoundManager::Instance->spraySound->play();
}

void ToolDrag1::pointerDrag() {
  if (!isDone) {
    // The pointer's height is ignored and its x is held to the track: a pointer at x = 6 puts the
    // tool at 3.75.
    float x = std::clamp(Input::pointerWorldPosition().x, kMinX, kMaxX);
    TempPos = {x, kHeight, transform().position().z};
    transform().setPosition(TempPos);
  }
  if (spongeParticles) spongeParticles->transform().setPosition(transform().position());
}

void ToolDrag1::pointerUp() {
  if (spongeParticles) spongeParticles->stop();
  SoundManager::Instance->spraySound->stop();
  auto box = gameObject().getComponent<BoxCollider2D>();
  // With its box collider off or inactive, the sponge stays where it was released instead of
  // gliding to the left end.
  if (box && box->isActiveAndEnabled() && gameObject().name == "sponge")
    Tween::moveTo(gameObjectRef(), {kMinX, kHeight, 0}).time(0.5f).ease(Ease::Linear).local();
}

void ToolDrag1::triggerEnter(Collider2D& other) { rub(other); }
void ToolDrag1::triggerStay(Collider2D& other) { rub(other); }

void ToolDrag1::rub(Collider2D& other) {
  if (SceneManager::activeSceneName() != "Cem2") return;
  if (other.gameObject().tag == "soapBubble" && gameObject().name == "sponge")
    AssemblyManagerNew::Instance->spongeCollider(other.gameObjectRef());
}
