#pragma once
// The decoration screen that "Level0" opens with (its paint booth, colours, tools, sticker pages,
// wheel looks and the track selection) and the hand-over of the decorated vehicle to its race.
#include "scenes/LevelKit.h"

namespace scenes {

// Adds the decoration screen to the level `b` builds, whose vehicle is `vehicle`. `raceOnly` are
// the level's own objects that belong to the race alone (hidden while the vehicle is decorated).
void decorationScreen(LevelBuilder& b, int vehicle, const std::vector<Ref<GameObject>>& raceOnly);

}  // namespace scenes
