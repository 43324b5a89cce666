#include "platform/net/Reachability.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace pf {
namespace {

// -1: none, 0: offline, 1: online.
std::atomic<int> overrideState{-1};

// A default route (IPv4 or IPv6) on an interface other than the loopback.
bool hasDefaultRoute() {
  std::ifstream v4("/proc/net/route");
  std::string line;
  std::getline(v4, line);  // header
  while (std::getline(v4, line)) {
    std::istringstream in(line);
    std::string iface, destination, gateway;
    unsigned flags = 0;
    in >> iface >> destination >> gateway >> std::hex >> flags;
    if (iface != "lo" && destination == "00000000" && (flags & 1u)) return true;  // RTF_UP
  }
  std::ifstream v6("/proc/net/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream in(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, iface;
    unsigned flags = 0;
    in >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> std::hex >> flags >>
        iface;
    bool unreachable = (flags & 0x200u) != 0;  // RTF_REJECT
    if (iface != "lo" && prefix == "00" && destination == std::string(32, '0') && !unreachable) return true;
  }
  return false;
}

}  // namespace

bool Reachability::internetReachable() {
  if (int o = overrideState.load(); o >= 0) return o == 1;
  // The routing table changes rarely; reading it once a second is plenty for a per-frame caller.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point checked{};
  static bool reachable = false;
  auto now = Clock::now();
  if (checked == Clock::time_point{} || now - checked > std::chrono::seconds(1)) {
    reachable = hasDefaultRoute();
    checked = now;
  }
  return reachable;
}

void Reachability::setOverride(std::optional<bool> reachable) { overrideState = reachable ? int(*reachable) : -1; }

}  // namespace pf
