/*
 * Passes each frame to the PlayerPrefs store, ignoring both times and the returned keys.
 */
#include "platform/prefs/PrefsSystem.h"

#include "platform/prefs/PlayerPrefs.h"

namespace pf {

void PrefsSystem::advance(float, float) { PlayerPrefs::store().saveWaiting(0); }

}  // namespace pf
