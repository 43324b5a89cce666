#include "driving/coin.h"

#include "driving/RacingManager.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {
constexpr float kReach = 4;  // units ahead of the vehicle; height does not count
}

void coin::start() { truck = GameObject::findWithTag("Player"); }

void coin::update() {
  if (isDone || !truck) return;
  if (transform().position().x - truck->transform().position().x < kReach) collect();
}

// The flight target is the vehicle's world position taken as the coin's local one: coin rows sit
// at the origin.
void coin::collect() {
  isDone = true;
  Vec3 at = truck->transform().position();
  Tween::moveTo(gameObjectRef(), {at.x + 1, at.y, at.z}).time(0.3f).ease(Ease::Linear).local();
  SoundManager::Instance->CoinSound->play();
  RacingManager::Instance->CollectCoins();
  destroy(gameObjectRef(), 0.4f);
}
