#include "shell/ParentalGate.h"

#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

using namespace pf;

namespace {
// Two-digit sums with two different digits, so that two taps are needed and each answer key has a
// holder name of its own. Small children rarely know these; grown-ups do.
bool goodSum(int sum) { return sum >= 10 && sum <= 18 && sum != 11; }
}  // namespace

void ParentalGate::ask(std::function<void()> onPassed) {
  pending_ = std::move(onPassed);
  newQuestion();
  panel->setActive(true);
}

void ParentalGate::newQuestion() {
  int a = 0, b = 0;
  do {
    a = Random::range(2, 10);
    b = Random::range(2, 10);
  } while (!goodSum(a + b));
  answer_ = a + b;
  typed_.clear();
  question->text = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  entry->text = "";
  nameAnswerKeys();
}

void ParentalGate::nameAnswerKeys() {
  for (auto& holder : keyHolders) holder->name = "Key";
  const std::string digits = std::to_string(answer_);
  for (size_t i = 0; i < digits.size(); ++i) keyHolders.at(size_t(digits[i] - '0'))->name = "Answer" + std::to_string(i);
}

void ParentalGate::Key() {
  typed_ += std::to_string(parseInt(EventSystem::selected()->name));
  entry->text = typed_;
  const std::string wanted = std::to_string(answer_);
  if (typed_.size() < wanted.size()) return;
  if (typed_ != wanted) {
    Tween::shakePosition(pad, {0.3f, 0, 0}).time(0.4f);
    newQuestion();
    return;
  }
  panel->setActive(false);
  auto action = std::move(pending_);
  pending_ = nullptr;
  if (action) action();
}

void ParentalGate::Back() {
  pending_ = nullptr;
  panel->setActive(false);
}
