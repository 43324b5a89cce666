#pragma once
// Every scene a child can reach, by name, for tests that go through them all.
namespace scenes_test {

inline constexpr const char* kGameScenes[] = {
    "main",     "MainMenu", "GoogleUmpScene",  "selection",      "TruckAssembling", "Cem2",   "Dump2",
    "Oil2",     "Builder2", "Fire2",           "DriverSelection", "LevelSelection", "Level0", "Level1",
    "Level2",   "Level3",   "Level4",          "Level5",          "RacingLevel",    "WashingLevel",
    "RepairingLevel"};

}  // namespace scenes_test
