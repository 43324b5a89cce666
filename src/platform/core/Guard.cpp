/*
 * Turns a caught failure into one error line, such as `Door on "Gate".update: message`; without an
 * object, the line starts at the operation.
 */
#include "platform/core/Guard.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace pf {

void reportFailure(const Object* who, std::string_view operation, const char* what) {
  std::string line;
  if (who) {
    line = typeName(*who);
    if (auto* c = dynamic_cast<const Component*>(who)) line += " on \"" + c->name() + "\"";
    line += ".";
  }
  line += std::string(operation) + ": " + what;
  Log::error(line);
}

}  // namespace pf
