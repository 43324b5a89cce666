// Resetting the progress locks the reward items again only if it knows every lock's key: each
// lock a scene places has its key in the list the reset clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/RewardVideoScript.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/RewardLocks.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

struct LockScene {
  const char* scene;
  int isDeco;
};

class RewardLockKeysTest : public ::testing::TestWithParam<LockScene> {};

TEST_P(RewardLockKeysTest, ResetKnowsEveryLocksKey) {
  registerGameScenes();
  TestWorld world;
  PlayerPrefs::setInt("isDeco", GetParam().isDeco);
  world.loadScene(GetParam().scene);
  world.frames(2);
  const std::vector<std::string> keys = scenes::rewardLockKeys();
  size_t locks = 0;
  for (const auto& rewards : GameObject::findObjectsOfType<RewardVideoScript>())
    for (const auto& lock : rewards->locks) {
      ++locks;
      EXPECT_NE(std::find(keys.begin(), keys.end(), unlockKey(*lock)), keys.end()) << unlockKey(*lock);
    }
  EXPECT_GT(locks, 0u) << "the scene has reward locks";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RewardLockKeysTest,
                         ::testing::Values(LockScene{"Level0", 1}, LockScene{"Cem2", 0}, LockScene{"Fire2", 0}));

}  // namespace
