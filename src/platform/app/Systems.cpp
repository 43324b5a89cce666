#include "platform/app/Systems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace pf {
namespace {

// Pointer positions are output pixels; the main camera maps them to the world and back.
Vec2 screenToWorldByCamera(Vec2 screen) {
  Ref<Camera> cam = Camera::main();
  return cam ? cam->screenToWorld(screen).xy() : screen;
}
Vec2 worldToScreenByCamera(Vec2 world) {
  Ref<Camera> cam = Camera::main();
  return cam ? cam->worldToScreen(world) : world;
}

}  // namespace

void installSystems(Engine& engine, bool headless) {
  engine.addSystem<TweenSystem>();
  engine.addSystem<AudioSystem>(/*openDevice=*/!headless);
  engine.addSystem<RenderSystem>();
  engine.addSystem<UISystem>();
  engine.addSystem<InputSystem>();  // after the window, so that its events count in the same frame
  engine.addSystem<PhysicsSystem>();
  engine.addSystem<PrefsSystem>();
  engine.system<InputSystem>()->setCoordinateMapping(screenToWorldByCamera, worldToScreenByCamera);
}

}  // namespace pf
