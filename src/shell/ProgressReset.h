#pragma once
// "Reset progress" in the parents' settings panel: after a confirmation it clears what the child
// has done (vehicle, driver and level choices, coins, bought vehicles, opened map areas and the
// hand-over flags) and keeps the settings. A cleared key reads as a key never written.
#include <string>
#include <vector>

#include "platform/core/Script.h"

class ProgressReset : public pf::Script {
 public:
  pf::Ref<pf::GameObject> confirmPanel;
  std::vector<std::string> lockKeys;  // the vehicle lock keys of the selection scene

  void Ask();
  void Confirm();
  void Cancel();
  // Closing the settings panel while the question is up is a "no": the panel opens without it.
  void onDisable() override;
};
