// Feeds arbitrary bytes to the automation script parser: it must either accept a script or refuse
// it with a line number inside the text, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/app/Automation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    pf::AutomationScript script = pf::parseAutomation(text, "fuzz");
    for (const pf::Command& c : script.commands)
      if (c.line < 1 || c.frames < 0) std::abort();
  } catch (const pf::AutomationParseError& e) {
    if (e.line < 1) std::abort();
  }
  return 0;
}
