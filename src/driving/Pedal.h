#pragma once
// A driving button held by fingers. A finger lifted off one button while another finger stays on
// the other (gas held and brake tapped, or both pressed together) hands the input to the button
// still held instead of leaving the vehicle released under a waiting finger.
#include <functional>

#include "platform/core/Script.h"

class Pedal : public pf::Script {
 public:
  std::function<void()> press;  // what a finger on it does: the level input's gas or brake
  pf::Ref<Pedal> other;

  void Down();
  void Up();
  bool held() const { return fingers_ > 0; }

  // A hidden button's presses end without a release; it is pressed afresh when shown again under
  // a finger still on it.
  void onDisable() override { fingers_ = 0; }

 private:
  int fingers_ = 0;
};
