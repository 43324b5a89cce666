#include "shell/ParentalGate.h"

#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

using namespace pf;

namespace {
// Two-digit sums with two different digits, so that two taps are needed and each answer key has a
// holder name of its own. Small children rarely know these; grown-ups do. The first digit varies
// too, so that two random taps rarely hit the answer.
bool goodSum(int sum) { return sum >= 10 && sum <= 99 && sum % 11 != 0; }

// A child tapping keys at random gets this many answers, then the pad rests for a minute.
constexpr int kTriesBeforeRest = 3;
constexpr double kRestSeconds = 60;
}  // namespace

void ParentalGate::ask(std::function<void()> onPassed) {
  pending_ = std::move(onPassed);
  if (resting())
    showRest();
  else
    newQuestion();
  panel->setActive(true);
}

void ParentalGate::update() {
  if (restShown_ && !resting()) newQuestion();
}

bool ParentalGate::resting() const { return Time::realtime() < restUntil_; }

void ParentalGate::newQuestion() {
  int a = 0, b = 0;
  do {
    a = Random::range(10, 80);
    b = Random::range(2, 10);
  } while (!goodSum(a + b));
  answer_ = a + b;
  restShown_ = false;
  typed_.clear();
  question->text = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  entry->text = "";
  nameAnswerKeys();
}

// No question while the pad rests, and no key names the answer.
void ParentalGate::showRest() {
  restShown_ = true;
  typed_.clear();
  question->text = "Wait a minute";
  entry->text = "";
  unnameKeys();
}

void ParentalGate::unnameKeys() {
  for (auto& holder : keyHolders) holder->name = "Key";
}

void ParentalGate::nameAnswerKeys() {
  unnameKeys();
  const std::string digits = std::to_string(answer_);
  for (size_t i = 0; i < digits.size(); ++i) keyHolders.at(size_t(digits[i] - '0'))->name = "Answer" + std::to_string(i);
}

void ParentalGate::Key() {
  int digit = parseInt(EventSystem::selected()->name);
  if (restShown_) {
    shakePad();
    return;
  }
  typed_ += std::to_string(digit);
  entry->text = typed_;
  const std::string wanted = std::to_string(answer_);
  if (typed_.size() < wanted.size()) return;
  if (typed_ != wanted) {
    shakePad();
    if (++wrongInRow_ < kTriesBeforeRest) {
      newQuestion();
      return;
    }
    wrongInRow_ = 0;
    restUntil_ = Time::realtime() + kRestSeconds;
    showRest();
    return;
  }
  wrongInRow_ = 0;
  panel->setActive(false);
  auto action = std::move(pending_);
  pending_ = nullptr;
  if (action) action();
}

void ParentalGate::shakePad() { Tween::shakePosition(pad, {0.3f, 0, 0}).time(0.4f); }

void ParentalGate::Back() {
  pending_ = nullptr;
  panel->setActive(false);
}
