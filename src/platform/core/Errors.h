#pragma once
// Typed failures of scene data. Scripts do not catch them; the engine's guard logs them at the entry
// point (a lifecycle call, an event, a binding, a sequence step) and the frame goes on.
#include <stdexcept>
#include <string>
#include <string_view>

namespace pf {

struct MissingReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct IndexOutOfRange : std::out_of_range {
  using std::out_of_range::out_of_range;
};
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A decimal integer with an optional sign and nothing else; throws FormatError otherwise.
int parseInt(std::string_view text);

}  // namespace pf
