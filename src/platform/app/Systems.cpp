#include "platform/app/Systems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace pf {

void installSystems(Engine& engine, bool headless) {
  engine.addSystem<TweenSystem>();
  engine.addSystem<AudioSystem>(/*openDevice=*/!headless);
  engine.addSystem<RenderSystem>();
  engine.addSystem<UISystem>();
  engine.addSystem<InputSystem>();  // after the window, so that its events count in the same frame
  engine.addSystem<PhysicsSystem>();
}

}  // namespace pf
