/*
 * Simulates ad loading and showing with house pictures. A load fixes its outcome and due time at
 * once, hands the work to a worker and reports back on the main thread. Full-screen kinds share
 * one loader and one present(), which opens the panel and queues the events. Banners keep state
 * flags instead, and refresh() brings their strip into line with those flags and the consent after
 * each change.
 */
#include "platform/ads/AdFormats.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/ads/AdsRuntime.h"
#include "platform/core/Script.h"
#include "platform/render/Assets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pf::ads {
namespace {

// House ads earn nothing.
const AdValue kHouseValue{"USD", 0};

// The event `handler`, on the main thread in the next frame update.
template <class F, class... Args>
void deliver(const F& handler, Args... args) {
  // An unset handler queues nothing. Handler and arguments are copied, so replacing the handler
  // before the next update does not alter an event already queued.
  if (!handler) return;
  MobileAdsEventExecutor::executeInUpdate([handler, args...] { handler(args...); });
}

// Loads an ad of kind `Ad`: the worker prepares it (its picture read from disk) and reports after
// the load delay, on the main thread.
template <class Ad>
void loadFullScreen(const std::string& kind, std::string unitId, LoadCallback<Ad> done) {
  // Outcome and picture are drawn in the caller, before any work is queued, so successive loads
  // take them in call order.
  const bool filled = detail::nextFilled(kind);
  std::string picture = detail::nextPicture();
  detail::noteUnit(kind, unitId, "loading");
  // The due time is taken before the worker starts, so the disk check counts towards the delay
  // instead of adding to it.
  const detail::Due when = detail::dueIn(MobileAds::settings().loadDelay);
  const std::string file = picture.empty() ? std::string() : Assets::path(picture);
  detail::onWorker([=, done = std::move(done)] {
    std::error_code ec;
    // The error_code overload keeps a failed disk check from throwing. A missing file only empties
    // the picture; the ad still counts as filled.
    const std::string shown = !file.empty() && std::filesystem::is_regular_file(file, ec) ? picture : std::string();
    detail::postAt(
        [=] {
          detail::noteUnit(kind, unitId, filled ? "loaded" : "no fill");
          detail::record(kind + (filled ? " loaded" : " not filled"));
          if (!done) return;
          // The callback gets either an ad and no error, or a null ad and an error.
          if (filled) done(std::make_shared<Ad>(kind, unitId, shown), std::nullopt);
          else done(nullptr, LoadAdError{"No fill."});
        },
        when);
  }, when);
}

}  // namespace

FullScreenAd::FullScreenAd(std::string kind, std::string unitId, std::string picture)
    : kind_(std::move(kind)), unitId_(std::move(unitId)), picture_(std::move(picture)) {}

// `earned` is queued when the panel closes or when consent is denied, but not when showing fails.
void FullScreenAd::present(std::function<void()> earned) {
  if (!CanShowAd()) {
    deliver(OnAdFullScreenContentFailed, AdError{"The ad has been shown or destroyed."});
    return;
  }
  if (MobileAds::consent() == Consent::Denied) {
    // No panels after a parent's "no"; a reward is still granted so that nothing stays locked.
    shown_ = true;
    detail::record(kind_ + " skipped: house panels refused");
    if (earned) MobileAdsEventExecutor::executeInUpdate(earned);
    return;
  }
  // The panel's callbacks hold this reference, so the ad outlives a caller that drops it while the
  // panel is open. It requires an ad owned by a shared_ptr, as the loader creates it.
  auto self = shared_from_this();
  const bool opened = detail::openHousePanel(
      picture_, [self] { deliver(self->OnAdClicked); },
      [self, earned] {
        detail::noteUnit(self->kind_, self->unitId_, "closed");
        detail::record(self->kind_ + " closed");
        // The reward is queued ahead of the closed event.
        if (earned) MobileAdsEventExecutor::executeInUpdate(earned);
        deliver(self->OnAdFullScreenContentClosed);
      });
  // shown_ is set only after the panel opens, so a refusal here does not use the ad up.
  if (!opened) {
    deliver(OnAdFullScreenContentFailed, AdError{"Another ad is showing."});
    return;
  }
  shown_ = true;
  detail::noteUnit(kind_, unitId_, "showing");
  detail::record(kind_ + " shown");
  deliver(OnAdFullScreenContentOpened);
  deliver(OnAdImpressionRecorded);
  deliver(OnAdPaid, kHouseValue);
}

void InterstitialAd::Load(std::string unitId, AdRequest, LoadCallback<InterstitialAd> done) {
  loadFullScreen<InterstitialAd>("interstitial", std::move(unitId), std::move(done));
}

void RewardedAd::Load(std::string unitId, AdRequest, LoadCallback<RewardedAd> done) {
  loadFullScreen<RewardedAd>("rewarded", std::move(unitId), std::move(done));
}

void RewardedAd::Show(std::function<void(Reward)> onEarned) {
  // The wrapper is never empty, even when onEarned is, so the inner check is what guards an unset
  // callback.
  present([onEarned] {
    if (onEarned) onEarned(Reward{"coins", 1});
  });
}

void RewardedInterstitialAd::Load(std::string unitId, AdRequest, LoadCallback<RewardedInterstitialAd> done) {
  loadFullScreen<RewardedInterstitialAd>("rewarded interstitial", std::move(unitId), std::move(done));
}

void RewardedInterstitialAd::Show(std::function<void(Reward)> onEarned) {
  present([onEarned] {
    if (onEarned) onEarned(Reward{"coins", 1});
  });
}

// The orientation and the request are accepted but have no effect on the load.
void AppOpenAd::Load(std::string unitId, ScreenOrientation, AdRequest, LoadCallback<AppOpenAd> done) {
  loadFullScreen<AppOpenAd>("app open", std::move(unitId), std::move(done));
}

// The banner: a strip across the top, under the game's own buttons, never taking a press.
struct BannerView::Strip {
  Ref<GameObject> root;
};

namespace {
constexpr int kBannerOrder = -100;

// The banners that have loaded or are loading, so that a parent's choice reaches them at once.
std::vector<std::weak_ptr<BannerView>>& liveBanners() {
  static std::vector<std::weak_ptr<BannerView>> banners;
  return banners;
}
}  // namespace

void detail::refreshBanners() {
  auto& banners = liveBanners();
  std::erase_if(banners, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
  // Walks a copy, because a refresh that led to another LoadAd would grow the list and invalidate
  // the iterators.
  for (const auto& weak : std::vector(banners))
    if (auto banner = weak.lock()) banner->refresh();
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
  // Destroy() only hides the strip; its objects go here.
  if (strip_ && strip_->root) destroy(strip_->root);
}

void BannerView::LoadAd(AdRequest) {
  const bool filled = detail::nextFilled("banner");
  picture_ = detail::nextPicture();
  detail::noteUnit("banner", unitId_, "loading");
  // A pending load must not keep the banner alive: if its owner drops it first, the result is
  // discarded.
  std::weak_ptr<BannerView> weak = weak_from_this();
  // Loading twice lists the banner twice; the extra refresh() merely repeats the same state.
  liveBanners().push_back(weak);
  const detail::Due when = detail::dueIn(MobileAds::settings().loadDelay);
  const std::string unit = unitId_;
  detail::onWorker([weak, filled, when, unit] {
    detail::postAt(
        [weak, filled, unit] {
          auto self = weak.lock();
          if (!self || self->destroyed_) return;
          detail::noteUnit("banner", unit, filled ? "loaded" : "no fill");
          detail::record(filled ? "banner loaded" : "banner not filled");
          if (!filled) {
            // Load results call their handlers directly, since this already runs on the main
            // thread, while the impression and paid events wait for the next update.
            if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(LoadAdError{"No fill."});
            return;
          }
          self->loaded_ = true;
          self->refresh();
          if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
          // A banner hidden or refused at this moment reports no impression, and a later Show()
          // does not make up for it.
          if (self->visible()) {
            deliver(self->OnAdImpressionRecorded);
            deliver(self->OnAdPaid, kHouseValue);
          }
        },
        when);
  }, when);
}

void BannerView::Show() {
  hidden_ = false;
  refresh();
}

void BannerView::Hide() {
  hidden_ = true;
  refresh();
}

void BannerView::Destroy() {
  destroyed_ = true;
  refresh();
}

bool BannerView::visible() const {
  // Consent is read afresh on each call, so a changed choice takes effect at the next refresh().
  return loaded_ && !hidden_ && !destroyed_ && MobileAds::consent() != Consent::Denied;
}

void BannerView::refresh() {
  if (!visible()) {
    if (strip_ && strip_->root) strip_->root->setActive(false);
    return;
  }
  // The strip is built the first time the banner is visible, then only switched on and off.
  if (!strip_) strip_ = std::make_unique<Strip>();
  if (!strip_->root) {
    const Vec2 view = Canvas::referenceSize;
    // A width of 0 or less means the full reference width.
    const Vec2 size{size_.width > 0 ? float(size_.width) : view.x, float(size_.height)};
    // Offset from the centre that puts the strip flush with the edge: a view 1000 high and a
    // banner 100 high give 450 for the top, -450 otherwise.
    const float y = (view.y - size.y) / 2 * (position_ == AdPosition::Top ? 1 : -1);
    strip_->root = createCanvas("HouseAdBanner", RenderMode::Overlay, kBannerOrder);
    // Keeps the strip through scene changes.
    dontDestroyOnLoad(strip_->root);
    const std::string& backdrop = MobileAds::settings().bannerSprite;
    auto band = createUIObject("Band", strip_->root, size, {0, y});
    band->addComponent<Image>(backdrop, backdrop.empty() ? Color::hex(0xfff3c4) : Color::white())->raycastTarget =
        false;
    if (!picture_.empty()) {
      // A banner 100 high gets a picture 160 by 90, leaving 5 units above and below.
      auto pic = createUIObject("Picture", band, {size.y * 1.6f, size.y * 0.9f});
      pic->addComponent<Image>(picture_)->raycastTarget = false;
    }
  }
  strip_->root->setActive(true);
}

}  // namespace pf::ads
