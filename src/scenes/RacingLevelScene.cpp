// "RacingLevel": the mud run. The builder's truck, the same vehicle the washing and repair levels
// and the race take on, splashes through puddle after puddle until it is covered in mud; cones
// stand in the way and fly off.
#include "platform/core/Scene.h"
#include "scenes/LevelKit.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

void buildRacingLevel() {
  LevelBuilder b = LevelBuilder::mudRun(4);
  b.road({{-14, 0}, {20, 0}, {28, 0.8f}, {34, 0.8f}, {42, 0}, {56, 0}, {62, -0.6f}, {80, -0.6f}, {88, 0.4f},
          {100, 0.4f}, {108, -0.3f}, {150, -0.3f}});
  for (int i = 0; i < 16; ++i) b.mud(8 + 6.5f * i);
  for (float x : {17.0f, 47.0f, 73.0f, 95.0f}) b.cone(x);
  b.bush(60);
  b.goal(8 + 6.5f * 13);
}

}  // namespace

void registerRacingLevelScene() { SceneManager::registerScene("RacingLevel", buildRacingLevel); }
