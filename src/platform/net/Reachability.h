#pragma once
// Whether the internet may be reachable: the machine has a usable route that does not go through
// the loopback interface. It cannot promise that a server answers; a request still may fail.
#include <optional>

namespace pf {

class Reachability {
 public:
  static bool internetReachable();
  // A fixed answer instead of the routing table (tests, `net.reachable` in the configuration);
  // nullopt returns to the routing table.
  static void setOverride(std::optional<bool> reachable);
};

}  // namespace pf
