#pragma once
// The advertising layer the ad scripts talk to. No mobile ads SDK exists for a desktop game, so
// this is a local stand-in with the interface such an SDK offers: initialisation, request
// configuration, banner, interstitial, rewarded, rewarded-interstitial and app-open ads, app-state
// notifications, an inspector and a main-thread executor. Ads are the game's own house panels:
// nothing goes over the network, nothing identifies the player, every request is child-directed.
//
// Loads run on a worker thread and finish after `Settings::loadDelay` seconds of the engine's real
// time; every callback reaches the caller on the main thread, in the next frame update.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf::ads {

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;
};

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  std::string message;
};
using LoadAdError = AdError;

struct AdValue {
  std::string currencyCode;
  int64_t value = 0;  // in micros of the currency
};

struct Reward {
  std::string type;
  double amount = 0;
};

// How requests are filled: every one, none, or every n-th of each ad kind.
enum class Fill { Always, Never, EveryNth };

using Clock = std::function<std::chrono::system_clock::time_point()>;

struct Settings {
  Fill fill = Fill::Always;
  int everyNth = 2;
  double loadDelay = 0.5;  // seconds of real time
  double closeDelay = 3;   // seconds of real time before a full-screen panel can be closed
  // What the house panels show (sprite names under assets/); they take turns.
  std::vector<std::string> pictures;
  std::string closeSprite;   // the close button; empty: a plain round button
  std::string bannerSprite;  // the banner's backdrop; empty: a plain strip
  std::string touchClip;     // played as a panel's picture is pressed; empty: silent
  Clock clock = [] { return std::chrono::system_clock::now(); };
};

// "yes": house panels show; "no": no panel shows (a rewarded ad grants its reward at once).
enum class Consent { Unknown, Granted, Denied };

class MobileAds {
 public:
  // The preference that keeps the parent's choice: 0 unknown, 1 yes, 2 no.
  static constexpr const char* kConsentKey = "AdsConsent";

  static void setiOSAppPauseOnBackground(bool pause);
  // Requests are always marked child-directed, whatever the configuration asks.
  static void setRequestConfiguration(RequestConfiguration config);
  static const RequestConfiguration& requestConfiguration();
  // Completes on the main thread in the next frame update.
  static void initialize(std::function<void()> onComplete);
  static bool initialized();
  // Opens the inspector panel; `done` gets the error when it cannot open.
  static void openAdInspector(std::function<void(std::optional<AdError>)> done);

  static Settings& settings();
  static Consent consent();
  static void setConsent(bool granted);
  static std::chrono::system_clock::time_point now();
  // A house panel is up and the game is paused behind it: whoever keeps the game running leaves
  // the time scale alone meanwhile.
  static bool fullScreenAdShowing();

  // Forgets every ad, listener, pending callback and setting (tests, and a fresh start).
  static void reset();
};

// Runs posted work on the main thread, in the frame update after it is due.
class MobileAdsEventExecutor {
 public:
  static void executeInUpdate(std::function<void()> fn);
  // Due after `seconds` more of the engine's real time.
  static void executeInUpdate(std::function<void()> fn, double seconds);
  // Runs what is due; called once a frame by the layer's own update script.
  static void runDue();
  static size_t pending();
};

enum class AppState { Foreground, Background };

class AppStateEventNotifier {
 public:
  using Listener = std::function<void(AppState)>;
  static int subscribe(Listener fn);
  static void unsubscribe(int id);
  // The window's focus changes arrive here; listeners hear of them on the main thread.
  static void notify(AppState state);
};

std::string toString(AppState state);

}  // namespace pf::ads
