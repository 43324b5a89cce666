// Arbitrary text as the --config file: parsing must never crash, and whatever comes before it, a
// well-formed line that follows is kept as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/Config.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (pf::Log::setEcho(false), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  text += "\n fuzz.key\t=  a value = with = signs \r\n";
  pf::Config::clear();
  pf::Config::parse(text, "fuzz");
  if (pf::Config::get("fuzz.key") != "a value = with = signs") std::abort();
  pf::Config::clear();
  pf::Log::clear();
  return 0;
}
