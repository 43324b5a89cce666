/*
 * Rumbles the first game controller that opens, starting SDL's controller support on the first
 * call and reusing the open controller afterwards.
 */
#include "platform/audio/Handheld.h"

#include <SDL.h>

namespace pf {
namespace {

// The controller stays open: closing it would cut the rumble short.
SDL_GameController* openController() {
  static SDL_GameController* controller = nullptr;
  if (controller && SDL_GameControllerGetAttached(controller)) return controller;
  // An unplugged controller's handle stays allocated until closed, so it is released before the
  // search for another.
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
    if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
  return controller;
}

}  // namespace

void Handheld::vibrate() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  if (SDL_GameController* pad = openController()) SDL_GameControllerRumble(pad, 0xC000, 0xC000, kRumbleMilliseconds);
}

}  // namespace pf
