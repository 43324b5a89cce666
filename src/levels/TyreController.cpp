/*
 * Trigger contacts and solid collisions both end in one check of the other object's tag, and all
 * tyres share a single sound that is not restarted.
 */
#include "levels/TyreController.h"

#include "platform/physics/Collision2D.h"
#include "shell/SoundManager.h"

using namespace pf;

void TyreController::triggerEnter(Collider2D& other) { bump(other.gameObject()); }

void TyreController::collisionEnter(const Collision2D& collision) { bump(collision.gameObject()); }

void TyreController::bump(const GameObject& other) {
  const std::string& tag = other.tag;
  if (tag != "hit" && tag != "dent" && tag != "LevelMusic") return;
  AudioSource& sound = *SoundManager::Instance->DragSound;
  if (!sound.isPlaying()) sound.play();
}
