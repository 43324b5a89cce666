#pragma once
// The race scene's manager: hands the forward speed to the vehicle, shows the chosen map view's
// backgrounds and the coin total, keeps the game at normal speed (except under the pause panel or
// the lose menu), jumps on the space key, counts coins, and runs the level-up at the end object and
// the underpass. Home and replay leave the level.
#include <vector>

#include "driving/MenuHold.h"
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

class RacingManager : public pf::Script {
 public:
  static pf::Ref<RacingManager> Instance;

  std::vector<pf::Ref<pf::GameObject>> BackGrounds;   // by map view
  std::vector<pf::Ref<pf::GameObject>> BackGrounds2;  // by map view
  float maxspeed222222222222 = 300;
  pf::Ref<pf::ParticleSystem> fullScreenEffect;
  pf::Ref<pf::GameObject> LevelUpPop;
  pf::Ref<pf::Text> ScoreTExt;
  int scoreCounter = 0;

  void awake() override;
  void start() override;
  void update() override;

  void Home();
  void Replay();
  void Jump();
  void CollectCoins();
  void Levelup(pf::Ref<pf::GameObject> collision);
  void UnderPassTouch(pf::Ref<pf::GameObject> collision);
  // Called by other scripts; these levels need nothing from them.
  void startRace() {}
  void startCloude() {}
  void HideCloude() {}

 private:
  pf::Sequence JumpWait();
  pf::Sequence waitt();
  pf::Sequence PassWait(pf::Ref<pf::GameObject> collision);

  MenuHold menus_;
  static void showOnly(const std::vector<pf::Ref<pf::GameObject>>& set, int index);
  void showScore(int total);
};
