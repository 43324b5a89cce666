/*
 * Gathers the scene builders' registration functions into one call, so a new scene's own function
 * must be added here as well to be registered by it.
 */
#include "scenes/Scenes.h"

void registerGameScenes() {
  registerMainScene();
  registerMainMenuScene();
  registerTruckAssemblingScene();
  registerWorkshopScenes();
  registerSelectionScene();
  registerDriverSelectionScene();
  registerLevelSelectionScene();
  registerLevel1Scene();
  registerLevel0Scene();
  registerLevel2Scene();
  registerLevel3Scene();
  registerLevel4Scene();
  registerLevel5Scene();
  registerRacingLevelScene();
  registerRepairingLevelScene();
  registerGoogleUmpScene();
  registerWashingLevelScene();
}
