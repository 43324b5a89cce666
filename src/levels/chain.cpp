#include "levels/chain.h"

#include "platform/render/SpriteRenderer.h"

using namespace pf;

namespace {
constexpr double kFlipSeconds = 0.1;
}

void chain::onEnable() {
  isStop = false;
  restartFlip();
}

void chain::start() { restartFlip(); }

void chain::onDisable() { isStop = true; }

// One loop at a time: the scene start and a new showing both begin it from the first picture.
void chain::restartFlip() {
  stopSequence("Flip");
  startSequence("Flip", &chain::Flip);
}

void chain::showOwn(bool own) {
  gameObject().getComponent<SpriteRenderer>()->setEnabled(own);
  gameObject().child(0)->getComponent<SpriteRenderer>()->setEnabled(!own);
}

Sequence chain::Flip() {
  while (!isStop) {
    showOwn(true);
    co_await waitRealtime(kFlipSeconds);
    showOwn(false);
    co_await waitRealtime(kFlipSeconds);
  }
}
