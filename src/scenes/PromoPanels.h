#pragma once
// The cross-promotion panels: the surviving promotion canvas of the title page, the loading tiles
// of the menu and the tiles that show cached pictures. They stay hidden until a picture is there.
#include "scenes/Prefabs.h"

namespace scenes {

// The promotion canvas with its two panels: the small tile ("SmallAd") and the big banner.
void promotionCanvas();
// A row of three tiles that load and cache the games of the feed's three entries.
void feedTiles(Ref<GameObject> parent, float y);
// A row of three tiles that show the cached pictures of those entries.
void cachedFeedTiles(Ref<GameObject> parent, float y);

}  // namespace scenes
