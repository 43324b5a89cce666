#pragma once
// SVG files rasterised by SDL_image, as IMG_LoadSizedSVG_RW sizes them: the largest picture of the
// file's shape within w x h. Large pictures of files whose root element gives a plain size are
// rasterised in horizontal bands on the band workers, each band a copy of the file whose view box
// is narrowed to it, at the same scale.
#include <string>

struct SDL_Surface;

namespace pf {

// Takes `s` and gives it back as ARGB8888, in its own pixels where it can (null stays null).
SDL_Surface* asArgb(SDL_Surface* s);

// Pictures of at least this many pixels may be rasterised in bands: their bands, held together for a
// moment, take as much memory again.
constexpr int kBandedPixels = 512 * 1024;

// An ARGB8888 picture, or null (SDL_image's error set) when the file cannot be read or rasterised.
SDL_Surface* rasteriseSvgFile(const std::string& file, int w, int h);

// The size attributes of an SVG's root element, when they are plain numbers with a view box of the
// same size at the origin's scale: what banding relies on.
struct SvgFrame {
  float x = 0, y = 0, width = 0, height = 0;
};
bool plainFrameOf(const std::string& svg, SvgFrame& frame);

// The same file with its root element showing rows [top, top + height) of user units only.
std::string bandOf(const std::string& svg, const SvgFrame& frame, float top, float height);

}  // namespace pf
