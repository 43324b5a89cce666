#pragma once
// Registers every scene of the game with the scene manager.
void registerGameScenes();
// Makes the built-in demo a play-through of the game.
void registerGameDemo();

// One per scene builder file.
void registerMainScene();
void registerMainMenuScene();
void registerTruckAssemblingScene();
void registerWorkshopScenes();
void registerSelectionScene();
void registerDriverSelectionScene();
void registerLevelSelectionScene();
void registerLevel1Scene();
void registerLevel0Scene();
void registerLevel2Scene();
void registerLevel3Scene();
void registerLevel4Scene();
void registerLevel5Scene();
void registerRacingLevelScene();
void registerRepairingLevelScene();
void registerGoogleUmpScene();
void registerWashingLevelScene();
