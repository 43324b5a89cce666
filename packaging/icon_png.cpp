// Build tool: rasterises the icon's SVG into the PNG sizes desktops look up.
//   icon_png SOURCE.svg OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE.png for each size
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SOURCE.svg OUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    const std::string out = std::string(argv[2]) + "/" + argv[i] + "x" + argv[i] + ".png";
    if (!s || s->w != size || IMG_SavePNG(s, out.c_str()) != 0) {
      std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], out.c_str(), IMG_GetError());
      return 1;
    }
    SDL_FreeSurface(s);
  }
  return 0;
}
