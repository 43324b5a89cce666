#include "platform/app/Systems.h"

#include "platform/core/Engine.h"

namespace pf {

void installSystems(Engine& engine, bool headless) {}

}  // namespace pf
