/*
 * Hides all tracks and coin spawners, then shows the pair at the stored index and sets its
 * background.
 */
#include "driving/Controller.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace pf;

void Controller::awake() {
  for (auto& t : Tracks) t->setActive(false);
  for (auto& c : CoinsSpawner) c->setActive(false);
  // The index must fit all three lists, or at() throws.
  size_t truck = size_t(PlayerPrefs::getInt("TruckNumber"));
  Tracks.at(truck)->setActive(true);
  CoinsSpawner.at(truck)->setActive(true);
  bg->sprite = bgs.at(truck);
}
