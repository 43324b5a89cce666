#pragma once
// The parental gate: before anything leaves the game or changes settings, a grown-up answers a sum
// of two numbers on a number pad; a young child does not. A back button closes it.
//
// Use it through the prefab (scenes/GatePrefab.h):
//   auto gate = scenes::parentalGate();
//   button(..., scenes::behindGate(gate, bind(page, &MainPage::RateUs)));
// or call `gate->ask(action)` from a script: `action` runs once, after the right answer, and never
// when the gate is closed by its back button. A wrong answer shakes the pad and asks a new sum;
// after three wrong answers in a row the pad rests for a minute, also when opened again meanwhile.
//
// Keys are named by their digit ("7") and sit in holders named "Key"; while a question is up, the
// holders of the answer's keys are named "Answer0" (first digit) and "Answer1" (second), so an
// automation script passes the gate with `tap Answer0` and `tap Answer1`.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

class ParentalGate : public pf::Script {
 public:
  pf::Ref<pf::GameObject> panel;
  pf::Ref<pf::GameObject> pad;  // shaken on a wrong answer
  pf::Ref<pf::Text> question;
  pf::Ref<pf::Text> entry;
  std::vector<pf::Ref<pf::GameObject>> keyHolders;  // index = digit; each holds its key as child 0

  void ask(std::function<void()> onPassed);
  void Key();  // the pressed key's name is its digit
  void Back();
  void update() override;
  int answer() const { return answer_; }

 private:
  bool resting() const;
  void newQuestion();
  void showRest();
  void nameAnswerKeys();
  void unnameKeys();
  void shakePad();

  std::function<void()> pending_;
  int answer_ = 0;
  std::string typed_;
  int wrongInRow_ = 0;
  double restUntil_ = -1;  // real time
  bool restShown_ = false;
};
