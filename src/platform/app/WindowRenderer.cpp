#include "platform/app/WindowRenderer.h"

#include <SDL.h>

#include <filesystem>

#include "platform/render/RenderSystem.h"

namespace pf {
namespace {

// Graphics drivers work through device nodes: without any, OpenGL could only draw in software, and
// starting it just to find that out takes longer than the game's first frame.
bool mayHaveGpu() {
#if defined(__linux__)
  std::error_code ec;
  for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/dxg"})  // Mesa, NVIDIA's own, WSL
    if (std::filesystem::exists(node, ec)) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
  if (mayHaveGpu()) {
    SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (gpu && !RenderSystem::drawsInSoftware(gpu)) return gpu;
    if (gpu) SDL_DestroyRenderer(gpu);  // Mesa's software OpenGL
  }
  // The window's pixels as they are, not through OpenGL textures.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace pf
