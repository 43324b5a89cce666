#pragma once
// Reward locks: items a child frees by watching a video. The locks already freed stay hidden;
// pressing a lock offers the video, and the reward frees the item for good.
#include <vector>

#include "platform/core/Script.h"

class RewardVideoScript : public pf::Script {
 public:
  static pf::Ref<RewardVideoScript> Instance;

  pf::Ref<pf::GameObject> VideoNotAvailable;
  pf::Ref<pf::GameObject> WatchVideoAd;
  std::vector<pf::Ref<pf::GameObject>> locks;

  void awake() override;
  void start() override;

  void SaveOBect();
  void ShowRewardedVideo();
  void videoNotAvailable();
  void GiveReward();

 private:
  pf::Sequence wait();
  pf::Ref<pf::GameObject> tempOBj;
};

// A lock's unlock key: its name followed by its parent's name ("7" under "Row": "7Row").
std::string unlockKey(const pf::GameObject& lock);
