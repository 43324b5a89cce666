/*
 * An endless sequence makes a stone after each wait and schedules its removal immediately, so
 * seven or eight exist at once.
 */
#include "driving/StoneCreator.h"

using namespace pf;

namespace {
constexpr double kEvery = 2;
constexpr float kLifetime = 15;
}  // namespace

void StoneCreator::start() { startSequence("Create", &StoneCreator::Create); }

Sequence StoneCreator::Create() {
  while (true) {
    co_await wait(kEvery);
    destroy(instantiate(stone, transform().position(), Quat{}), kLifetime);
  }
}
