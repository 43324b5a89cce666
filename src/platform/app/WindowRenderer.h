#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace pf {

// The renderer for a window: the GPU's through OpenGL when there is one, otherwise SDL's own on the
// window's plain pixels, which costs far less than OpenGL drawing in software and starts sooner.
// Null (SDL's error set) when there is none at all.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace pf
