#pragma once
// Registers every scene of the game with the scene manager.
void registerGameScenes();
