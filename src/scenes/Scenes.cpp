#include "scenes/Scenes.h"

void registerGameScenes() {
  registerMainScene();
  registerMainMenuScene();
  registerSelectionScene();
  registerDriverSelectionScene();
  registerLevelSelectionScene();
}
