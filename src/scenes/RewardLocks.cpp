#include "scenes/RewardLocks.h"

#include "ads/AdmobAds.h"
#include "ads/RewardVideoScript.h"
#include "platform/core/Bind.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "shell/NoticePop.h"

using namespace pf;

namespace scenes {
namespace {

constexpr int kPanelOrder = 20;  // above the scene's own canvases

// The items that carry a lock, in every scene that has them: the paint booth's last colour and two
// stickers, and the workshop's zigzag pattern ("4"), gold rim ("3") and balloon sticker.
constexpr const char* kLockedItems[] = {"Color7", "sticker_sun", "sticker_rainbow", "4", "3", "Sticker7"};

Ref<GameObject> watchPanel(Ref<RewardVideoScript> rewards) {
  auto ui = canvas("RewardCanvas", kPanelOrder);
  auto panel = createUIObject("WatchVideoAd", ui, Canvas::referenceSize);
  panel->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.6f});
  image("Sheet", panel, "panel", {0, 0}, {520, 420});
  auto watch = button("WatchVideo", panel, "btn_video", {0, 10}, {230, 230}, [] {
    if (AdmobAds::Instance) AdmobAds::Instance->showRewardedAds();
  });
  pulse(watch->gameObjectRef());
  answerTouch(watch);
  answerTouch(button("CloseWatch", panel, "btn_close", {230, 180}, {110, 110}, [panel] {
    if (panel) panel->setActive(false);
  }));
  panel->setActive(false);
  auto notice = image("VideoNotAvailable", ui, "notice_no_video", {0, 10}, {300, 300});
  // A tap on the notice is a tap on the watch button under it: a try again, once a video has loaded.
  notice->getComponent<Image>()->raycastTarget = false;
  notice->addComponent<NoticePop>();
  notice->setActive(false);
  rewards->VideoNotAvailable = notice;
  return panel;
}

}  // namespace

// Built from kLockedItems, not from live locks, so a newly locked item must be added there too:
// "Color7" gives "LockColor7".
std::vector<std::string> rewardLockKeys() {
  std::vector<std::string> keys;
  for (const char* item : kLockedItems) keys.push_back(std::string("Lock") + item);
  return keys;
}

void rewardLocks(const std::vector<Ref<GameObject>>& items) {
  auto rewards = GameObject::create("RewardVideoScript")->addComponent<RewardVideoScript>();
  rewards->WatchVideoAd = watchPanel(rewards);
  for (const auto& item : items) {
    auto size = item->getComponent<RectTransform>()->size;
    // An item of 200 by 100 gets a 150 by 75 lock at (40, -15).
    auto lock = button("Lock", item, "lock", {size.x * 0.2f, -size.y * 0.15f}, size * 0.75f,
                       bind(rewards, &RewardVideoScript::SaveOBect));
    answerTouch(lock);
    rewards->locks.push_back(lock->gameObjectRef());
  }
}

}  // namespace scenes
