#pragma once
namespace pf {
class Engine;
// Adds the engine's systems in frame order. Headless runs get no window and no sound device.
void installSystems(Engine& engine, bool headless);
}  // namespace pf
