/*
 * Hides all tracks and coin layouts, then shows one stored index's set.
 */
#include "driving/Controller.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "shell/StoredSlot.h"

using namespace pf;

void Controller::awake() {
  for (auto& t : Tracks) t->setActive(false);
  for (auto& c : CoinsSpawner) c->setActive(false);
  // The shortest list sets the limit: sizes 6, 6 and 5 pass 5.
  size_t truck = storedSlot("TruckNumber", std::min({Tracks.size(), CoinsSpawner.size(), bgs.size()}),
                            SceneManager::activeSceneName());
  Tracks.at(truck)->setActive(true);
  CoinsSpawner.at(truck)->setActive(true);
  bg->sprite = bgs.at(truck);
}
