#pragma once
// The ad scripts' configuration values (--config), by role, with their defaults.
#include <string>
#include <vector>

namespace ads_config {

// The unit of `role`: "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen".
std::string unit(const std::string& role);
std::vector<std::string> testDevices();
std::string keyword();
// Applies "ads.fill" ("always", "never", "every N") and "ads.loadDelay" to the advertising layer,
// with the game's pictures for its house panels; a malformed value is logged and the default kept.
void applyToLayer();

}  // namespace ads_config
