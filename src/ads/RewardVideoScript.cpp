#include "ads/RewardVideoScript.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"

using namespace pf;

Ref<RewardVideoScript> RewardVideoScript::Instance;

std::string unlockKey(const GameObject& lock) {
  const GameObject* parent = lock.parentPtr();
  return lock.name + (parent ? parent->name : std::string());
}

void RewardVideoScript::awake() { Instance = Ref<RewardVideoScript>(this); }

void RewardVideoScript::start() {
  for (auto& lock : locks)
    if (lock) lock->setActive(PlayerPrefs::getInt(unlockKey(*lock)) != 1);
}

// A fresh offer ends the notice of an earlier one, whose end would otherwise close this offer.
void RewardVideoScript::SaveOBect() {
  tempOBj = EventSystem::selected();
  stopSequence("wait");
  VideoNotAvailable->setActive(false);
  WatchVideoAd->setActive(true);
}

void RewardVideoScript::ShowRewardedVideo() {}

// Each refusal shows the notice afresh, for its whole time: an earlier refusal's end must not cut
// it short.
void RewardVideoScript::videoNotAvailable() {
  stopSequence("wait");
  VideoNotAvailable->setActive(false);
  startSequence("wait", &RewardVideoScript::wait);
}

Sequence RewardVideoScript::wait() {
  // The notice stays for two seconds, then closes together with the offer.
  VideoNotAvailable->setActive(true);
  co_await pf::wait(2);
  VideoNotAvailable->setActive(false);
  WatchVideoAd->setActive(false);
}

void RewardVideoScript::GiveReward() {
  // Must use the same key as start, or the lock would show again.
  PlayerPrefs::setInt(unlockKey(*tempOBj), 1);
  tempOBj->setActive(false);
  WatchVideoAd->setActive(false);
  VideoNotAvailable->setActive(false);
}
