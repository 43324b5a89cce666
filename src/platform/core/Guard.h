#pragma once
// The failure guard: every call from the engine into game code goes through it. A failure is logged
// as one line naming the script and the operation; the caller goes on with the next call.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace pf {

void reportFailure(const Object* who, std::string_view operation, const char* what);

template <class F>
void guard(const Object& who, std::string_view operation, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportFailure(&who, operation, e.what());
  } catch (...) {
    reportFailure(&who, operation, "unknown failure");
  }
}

// Same, for calls that have no object (bindings whose target is gone, engine tasks).
template <class F>
void guard(std::string_view operation, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportFailure(nullptr, operation, e.what());
  } catch (...) {
    reportFailure(nullptr, operation, "unknown failure");
  }
}

}  // namespace pf
