#include "shell/SoundManager.h"

pf::Ref<SoundManager> SoundManager::Instance;

void SoundManager::awake() { Instance = pf::Ref<SoundManager>(this); }
