#pragma once
// The cross-promotion panels: the surviving promotion canvas of the title page, the loading tiles
// of the menu and the tiles that show cached pictures. They stay hidden until a picture is there.
#include "scenes/Prefabs.h"

namespace scenes {

// The promotion canvas with its two panels, the small tile ("SmallAd") and the big banner; built
// on the first call only, it lives for the whole run. A tap on a tile opens its game once a
// grown-up has passed the parental gate of the scene it is shown in (scenes/GatePrefab.h).
void promotionCanvas();
// A row of three tiles that load and cache the games of the feed's three entries, opened the same
// way; the scene holds a parental gate.
void feedTiles(Ref<GameObject> parent, float y);
// A row of three tiles that show the cached pictures of those entries.
void cachedFeedTiles(Ref<GameObject> parent, float y);
// A bright frame over a promotion picture of `size`, a little larger so that it covers the
// picture's corners; it shows and hides with the picture.
void framed(Ref<GameObject> picture, Vec2 size);

}  // namespace scenes
