/*
 * Turns configuration text into the values the ad scripts ask for and into the advertising layer's
 * shared settings. The getters read Config afresh on each call, while applyToLayer writes through
 * a reference into the layer's own settings. Fill or delay text that fails to parse is logged and
 * leaves the earlier value, and the remaining settings are still applied.
 */
#include "ads/AdSettings.h"

#include <sstream>

#include "platform/ads/MobileAds.h"
#include "platform/app/Config.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

using namespace pf;

namespace ads_config {
namespace {

// Trims spaces only and drops blank items, so "a, ,b c " gives "a" and "b c".
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    const auto first = item.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    out.push_back(item.substr(first, item.find_last_not_of(' ') - first + 1));
  }
  return out;
}

// The house panels show the game's own vehicles.
const std::vector<std::string> kHousePictures = {
    "sprites/game/truck_fire_full.svg", "sprites/game/truck_mixer_full.svg",   "sprites/game/truck_dump_full.svg",
    "sprites/game/truck_oil_full.svg",  "sprites/game/truck_builder_full.svg", "sprites/game/truck_tractor_full.svg",
};

void applyFill(ads::Settings& settings, const std::string& fill) {
  if (fill == "always") {
    settings.fill = ads::Fill::Always;
  } else if (fill == "never") {
    settings.fill = ads::Fill::Never;
  } else if (fill.rfind("every ", 0) == 0) {
    try {
      const int n = parseInt(fill.substr(6));
      if (n < 1) throw FormatError("not a positive number");
      // Reached only once the count has passed, so "every 0" changes neither field and "every 3"
      // sets both.
      settings.fill = ads::Fill::EveryNth;
      settings.everyNth = n;
    } catch (const std::exception&) {
      Log::warning("ads.fill \"" + fill + "\": the count must be a positive whole number");
    }
  } else {
    Log::warning("ads.fill \"" + fill + "\" is none of always, never, every N");
  }
}

}  // namespace

std::string unit(const std::string& role) { return Config::get("ads." + role, "house-" + role); }

std::vector<std::string> testDevices() { return splitList(Config::get("ads.testDevices", "SIMULATOR")); }

std::string keyword() { return Config::get("ads.keyword", "kids vehicles"); }

void applyToLayer() {
  ads::Settings& settings = ads::MobileAds::settings();
  applyFill(settings, Config::get("ads.fill", "always"));
  const std::string delay = Config::get("ads.loadDelay", "0.5");
  try {
    size_t used = 0;
    const double seconds = std::stod(delay, &used);
    // stod stops at the first character it cannot use: "0.5s" leaves used at 3 against a size of
    // 4. The negated range test also turns away NaN, which fails both comparisons.
    if (used != delay.size() || !(seconds >= 0 && seconds <= 60)) throw FormatError("out of range");
    settings.loadDelay = seconds;
  } catch (const std::exception&) {
    Log::warning("ads.loadDelay \"" + delay + "\" is not a number of seconds from 0 to 60");
  }
  settings.pictures = kHousePictures;
  settings.closeSprite = "sprites/game/btn_close.svg";
  settings.bannerSprite = "sprites/game/band.svg";
  settings.touchClip = "touch";
}

}  // namespace ads_config
