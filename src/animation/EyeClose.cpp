#include "animation/EyeClose.h"

#include "platform/core/Random.h"

using namespace pf;

void EyeClose::start() { startSequence("Blink", &EyeClose::Blink); }

Sequence EyeClose::Blink() {
  co_await wait(Random::range(1.8f, 2.2f));
  closeEye->setActive(true);
  co_await wait(Random::range(0.3f, 0.4f));
  closeEye->setActive(false);
  // The eye stays open between blinks: the sequence starts again with it shown open.
  co_await wait(Random::range(0.2f, 0.4f));
  startSequence("Blink", &EyeClose::Blink);
}
