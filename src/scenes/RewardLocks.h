#pragma once
// Reward locks: a lock over each of some items of a scene, the panel that offers a video for the
// pressed lock, and the notice when no video is there. Pictures only: a child needs no reading.
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace scenes {

// Puts a lock (a child named "Lock", so its key is "Lock" + the item's name) over each UI item in
// `items` and the watch-video panel on a canvas of its own above `items`.
void rewardLocks(const std::vector<pf::Ref<pf::GameObject>>& items);

// The keys of every reward lock the game places ("Lock" + the locked item's name), so that
// resetting the progress can lock the items again.
std::vector<std::string> rewardLockKeys();

}  // namespace scenes
