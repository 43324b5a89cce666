/*
 * Publishes the scene's sound manager through Instance as it awakes, and plays a random cheer on
 * request.
 */
#include "shell/SoundManager.h"

#include "platform/core/Random.h"

pf::Ref<SoundManager> SoundManager::Instance;

void SoundManager::awake() { Instance = pf::Ref<SoundManager>(this); }

void SoundManager::PlayRandomSounds() {
  if (RandomSounds.empty()) return;
  RandomSounds[size_t(pf::Random::range(0, int(RandomSounds.size())))]->play();
}
