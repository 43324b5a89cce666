#pragma once
// On each washing tool: tells the washing level what the tool touches while it is the chosen one.
// A mark of the tool's group counts when the touch begins; a dust patch and the shiner's target
// count every physics step of rubbing.
#include <vector>

#include "platform/core/Script.h"

class WashToolContact : public pf::Script {
 public:
  enum class Report { Shampoo, Sponge, Water, Towel, TyreDust, Shiner };
  Report report = Report::Shampoo;

  void fixedUpdate() override;
  void triggerEnter(pf::Collider2D& other) override;
  void triggerStay(pf::Collider2D& other) override;

 private:
  bool chosen() const;
  bool firstRubThisStep(pf::Ref<pf::GameObject> other);

  // A tool and its child 0 both touch: one report per step and thing rubbed.
  std::vector<pf::Ref<pf::GameObject>> rubbed_;
};
