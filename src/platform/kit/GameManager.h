#pragma once
// The driving kit's game manager: the dead flag and its countdown to the lose menu, the menu's retry
// and home buttons, and the interstitial advert about a second into a driving level.
#include <functional>
#include <string>

#include "platform/core/Script.h"

namespace pf {

class GameManager : public Script {
 public:
  static constexpr const char* kAdShownKey = "addd";
  static constexpr double kDeadDelay = 3;
  static constexpr double kInterstitialDelay = 1;

  // Shows an interstitial; set by the game's ad layer. Empty: the call is skipped and logged.
  static std::function<void()> showInterstitial;

  bool isDead = false;
  Ref<GameObject> loseMenu;
  std::string homeScene;  // where the lose menu's home button leads

  void start() override;

  // After kDeadDelay s of game time: if still dead, shows the lose menu and freezes the game.
  Sequence Dead();
  void Retry();
  void Home();

 private:
  Sequence InterstitialWait();
};

}  // namespace pf
