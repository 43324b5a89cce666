/*
 * Shows 0 on each enable, then lets a tween feed show with rising values up to the stored total;
 * each is rounded, so 12.6 appears as 13.
 */
#include "driving/CoinCountUp.h"

#include <cmath>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"

using namespace pf;

namespace {
constexpr float kCountSeconds = 1.5f;
}

void CoinCountUp::onEnable() {
  show(0);
  Tween::valueTo(gameObjectRef(), 0, float(PlayerPrefs::getInt("CointTotal")), this, &CoinCountUp::show)
      .time(kCountSeconds)
      .ease(Ease::OutQuad);
}

void CoinCountUp::show(float coins) { counter->text = std::to_string(std::lround(coins)); }
