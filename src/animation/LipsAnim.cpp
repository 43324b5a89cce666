/*
 * Flattens the lips to a y scale of 0, opens them again and restarts itself, so a single start
 * keeps them moving.
 */
#include "animation/LipsAnim.h"

#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

using namespace pf;

void LipsAnim::start() { startSequence("Talk", &LipsAnim::Talk); }

Sequence LipsAnim::Talk() {
  co_await waitRealtime(Random::range(1.5f, 2.0f));
  if (Lips) {
    Tween::scaleTo(Lips, {0.4f, 0, 0.4f}).ease(Ease::Linear).time(0.2f);
    // Longer than the 0.2 second closing tween, so the lips close fully first.
    co_await waitRealtime(Random::range(0.3f, 0.4f));
    Tween::scaleTo(Lips, {0.4f, 0.4f, 0.4f}).ease(Ease::Linear).time(0.5f);
  }
  startSequence("Talk", &LipsAnim::Talk);
}
