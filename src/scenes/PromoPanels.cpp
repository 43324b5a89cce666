#include "scenes/PromoPanels.h"

#include "ads/SmallAd.h"
#include "ads/smartBannerCanvas.h"
#include "ads/smartBannerScript.h"
#include "platform/app/Config.h"
#include "platform/core/Bind.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Log.h"
#include "shell/ParentalGate.h"

using namespace pf;

namespace scenes {
namespace {

constexpr Vec2 kTile{210, 130};
constexpr float kTileGap = 250;

// The link leaves the game, so a grown-up passes the gate of the scene the tile is shown in first
// (the canvas's tiles travel from scene to scene). Without a gate the link stays closed.
std::function<void()> openBehindSceneGate(Ref<SmallAd> ad) {
  return [ad] {
    Ref<GameObject> top = GameObject::find("GateCanvas");
    Ref<GameObject> panel = top ? top->findChild("ParentalGate") : Ref<GameObject>();
    Ref<ParentalGate> gate = panel ? panel->getComponent<ParentalGate>() : Ref<ParentalGate>();
    if (!gate) {
      Log::error("no parental gate in this scene: the promotion link stays closed");
      return;
    }
    gate->ask(bind(ad, &SmallAd::ShowAdGame));
  };
}

// A loading panel: `holder` gets the script, its picture `imageName` shows once downloaded and
// opens the game's link through the gate when tapped.
Ref<SmallAd> loader(Ref<GameObject> holder, const char* imageName, Vec2 position, Vec2 size) {
  auto ad = holder->addComponent<SmallAd>();
  ad->url = Config::get("feed.url");
  auto picture = button(imageName, holder, "panel", position, size, openBehindSceneGate(ad));
  answerTouch(picture);
  pulse(picture->gameObjectRef(), 1.05f);
  framed(picture->gameObjectRef(), size);
  // Only the tiles that open a game carry the play badge.
  auto badge = image("Badge", picture->gameObjectRef(), "btn_play", {size.x * 0.5f - 10, -size.y * 0.5f + 10}, {56, 56});
  badge->getComponent<Image>()->raycastTarget = false;
  picture->gameObject().setActive(false);
  ad->BigAdImage = picture->gameObject().getComponent<Image>();
  return ad;
}

}  // namespace

void framed(Ref<GameObject> picture, Vec2 size) {
  image("Frame", picture, "promo_frame", {}, {size.x * 1.1f, size.y * 1.15f})->getComponent<Image>()->raycastTarget = false;
}

void promotionCanvas() {
  // The canvas of the first visit lives on; it would remove a later copy of itself anyway.
  if (smartBannerCanvas::Instance) return;
  auto ui = canvas("smartBannerCanvas");
  ui->addComponent<smartBannerCanvas>();
  // Panel A: a small tile in the top left corner, where the title page and the level map leave room.
  constexpr Vec2 kSmall{170, 105};
  auto slotA = createUIObject("PromoSlotA", ui, kSmall, {-540, 150});
  loader(createUIObject("AdPanel", slotA, kSmall), "SmallAd", {}, kSmall);
  // Panel B: the big banner in its frame, with a play badge that shows with the picture.
  auto slotB = createUIObject("PromoSlotB", ui, {480, 270});
  auto big = createUIObject("AdPanelBig", slotB, {500, 290});
  big->addComponent<Image>(art("panel"), Color{1, 1, 1, 0});
  loader(big, "BigBanner", {}, {460, 250});
  image("PlayBadge", big, "btn_play", {190, -95}, {96, 96})->setActive(false);
}

void feedTiles(Ref<GameObject> parent, float y) {
  const char* names[] = {"ExitAd", "ExitAd2", "ExitAd3"};
  for (int i = 0; i < 3; ++i)
    loader(createUIObject(std::string("ExitAdPanel") + std::to_string(i + 1), parent, kTile,
                          {kTileGap * float(i - 1), y}),
           names[i], {}, kTile);
}

void cachedFeedTiles(Ref<GameObject> parent, float y) {
  const char* names[] = {"AdPanelpBigExit", "AdPanelpBigExit2", "AdPanelpBigExit3"};
  for (int i = 0; i < 3; ++i) {
    auto panel = createUIObject(names[i], parent, kTile, {kTileGap * float(i - 1), y});
    auto banner = panel->addComponent<smartBannerScript>();
    auto picture = image("tempImage", panel, "panel", {}, kTile);
    framed(picture, kTile);
    picture->setActive(false);
    banner->tempImage = picture->getComponent<Image>();
  }
}

}  // namespace scenes
