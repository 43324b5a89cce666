#include "scenes/Scenes.h"

void registerGameScenes() {}
