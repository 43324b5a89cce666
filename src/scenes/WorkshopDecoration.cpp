// The decoration pages and the sticker board of a workshop bay.
#include "platform/render/SpriteRenderer.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace scenes {

namespace order = workshop_order;

// ---------------------------------------------------------------- decoration and stickers

void decorationPieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  static const char* const kItems[] = {"star", "sparkle", "coin"};
  for (int page = 0; page < 3; ++page) {
    auto grid = image("Grids" + std::to_string(page), ui, "workshop_panel", {1500, -65}, {360, 140});
    for (int i = 0; i < 3; ++i) image(std::to_string(i), grid, kItems[i], {-110 + 110 * float(i), 0}, {96, 96});
    m.Grids.push_back(grid);
  }
  for (auto* list : {&m.Deco1Sprites, &m.Deco2Sprites, &m.Deco3Sprites, &m.Deco4Sprites, &m.Deco5Sprites})
    for (const char* item : kItems) list->push_back(art(item));
  m.Dummy = createUIObject("Dummy", ui, {120, 120}, {0, 200});
  m.Dummy->addComponent<Image>()->setEnabled(false);
  m.MirrorDoneBtn = hiddenImage("MirrorDoneBtn", ui, "btn_next", {0, -220}, {120, 120});
  m.ButtonGrid = hiddenImage("ButtonGrid", ui, "workshop_panel", {0, -260}, {500, 140});
  m.StickerGrid2 = image("StickerGrid2", ui, "workshop_panel", {1500, -260}, {500, 140});
  m.StickerPos = createUIObject("StickerPos", ui, {10, 10}, {0, -260});
  m.stickerTemplate = Template{"Sticker", [] { return sprite("Sticker", {}, "star", {}, {0.8f, 0.8f}, order::kHand - 5); }};
}

}  // namespace scenes
