#pragma once
// The ad kinds of the advertising layer. Full-screen ads show as house panels over the scene,
// with the game paused behind them; the banner is a strip along the top of the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/MobileAds.h"

namespace pf::ads {
namespace detail {
void refreshBanners();
}

// Events common to every kind; each runs on the main thread.
struct AdEvents {
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void(AdError)> OnAdFullScreenContentFailed;
  std::function<void(AdValue)> OnAdPaid;
};

class FullScreenAd : public AdEvents, public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::string kind, std::string unitId, std::string picture);
  virtual ~FullScreenAd() = default;
  // Loaded, not shown yet and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy() { destroyed_ = true; }
  const std::string& unitId() const { return unitId_; }

 protected:
  // Opens the house panel; `earned` runs when the child has seen it through (rewarded kinds).
  void present(std::function<void()> earned);

 private:
  std::string kind_, unitId_, picture_;
  bool shown_ = false, destroyed_ = false;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)>;

class InterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(std::string unitId, AdRequest request, LoadCallback<InterstitialAd> done);
  void Show() { present({}); }
};

class RewardedAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(std::string unitId, AdRequest request, LoadCallback<RewardedAd> done);
  void Show(std::function<void(Reward)> onEarned);
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(std::string unitId, AdRequest request, LoadCallback<RewardedInterstitialAd> done);
  void Show(std::function<void(Reward)> onEarned);
};

enum class ScreenOrientation { Portrait, Landscape };

class AppOpenAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(std::string unitId, ScreenOrientation orientation, AdRequest request,
                   LoadCallback<AppOpenAd> done);
  void Show() { present({}); }
};

enum class AdPosition { Top, Bottom };

struct AdSize {
  int width = 320;  // canvas units; 0 spans the screen
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize SmartBanner() { return {0, 50}; }
  static AdSize fullWidthAdaptive() { return {0, 64}; }
};

class BannerView : public AdEvents, public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  std::function<void()> OnBannerAdLoaded;
  std::function<void(LoadAdError)> OnBannerAdLoadFailed;

  // Shows itself once loaded, unless hidden.
  void LoadAd(AdRequest request);
  void Show();
  void Hide();
  void Destroy();
  bool visible() const;

 private:
  friend void detail::refreshBanners();
  void refresh();
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
  std::string picture_;
  struct Strip;
  std::unique_ptr<Strip> strip_;
};

}  // namespace pf::ads
