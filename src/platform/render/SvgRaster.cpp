#include "platform/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/render/BandWorkers.h"

namespace pf {
namespace {

constexpr int kPixelsPerBand = kBandedPixels / 2;  // below this a band's own parse costs more than it saves

// The root element: from "<svg" to its '>'.
bool rootTag(const std::string& svg, size_t& begin, size_t& end) {
  begin = svg.find("<svg");
  // One in a comment or a declaration before the root would not be the root.
  if (begin == std::string::npos || svg.find("<!", 0) < begin) return false;
  end = svg.find('>', begin);
  return end != std::string::npos;
}

// The value of ` name="..."` inside [begin, end), and where it starts.
bool attribute(const std::string& svg, size_t begin, size_t end, std::string_view name, std::string_view& value,
               size_t& at) {
  std::string key(" ");
  key.append(name).append("=\"");
  size_t found = svg.find(key, begin);
  if (found == std::string::npos || found >= end) return false;
  at = found + key.size();
  size_t close = svg.find('"', at);
  if (close == std::string::npos || close >= end) return false;
  value = std::string_view(svg).substr(at, close - at);
  return true;
}

bool plainNumber(std::string_view text, float& out) {
  auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && rest == text.data() + text.size() && std::isfinite(out);
}

bool viewBox(std::string_view text, float (&v)[4]) {
  for (float& number : v) {
    while (!text.empty() && (text.front() == ' ' || text.front() == ',')) text.remove_prefix(1);
    auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc()) return false;
    text.remove_prefix(size_t(rest - text.data()));
  }
  return text.find_first_not_of(" ") == std::string_view::npos;
}

std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", double(v));
  return buffer;
}

SDL_Surface* rasteriseText(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// Four-byte pixels are reordered where they lie and handed to an ARGB8888 surface: a copy of a
// background would otherwise be held beside it while converting.
SDL_Surface* reorderedInPlace(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4 || (s->flags & SDL_PREALLOC) || SDL_MUSTLOCK(s)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                        s->pitch) != 0) {
    SDL_FreeSurface(out);  // only the header: the pixels stay with `s`
    return nullptr;
  }
  // The pixels change owner: freed with `out`, the way they were allocated.
  out->flags = (out->flags & ~SDL_PREALLOC) | (s->flags & SDL_SIMD_ALIGNED);
  s->flags |= SDL_PREALLOC;
  return out;
}

// Rows of the picture in bands, each rasterised from a copy of the file narrowed to it. Only for a
// picture whose scale comes from its width: a band's width then gives the very same scale. Null
// when it is not worth it or a band fails.
SDL_Surface* inBands(const std::string& svg, int w, int h) {
  SvgFrame frame;
  if (w <= 0 || h <= 0 || !plainFrameOf(svg, frame)) return nullptr;
  float scaleX = float(w) / frame.width, scaleY = float(h) / frame.height;
  if (scaleX > scaleY) return nullptr;
  int width = int(std::ceil(frame.width * scaleX)), height = int(std::ceil(frame.height * scaleX));
  BandWorkers& workers = BandWorkers::shared();
  int bands = std::clamp(width * height / kPixelsPerBand, 1, workers.capacity());
  if (bands < 2) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  std::atomic<bool> failed = false;
  workers.run(bands, [&](int band) {
    int top = height * band / bands, rows = height * (band + 1) / bands - top;
    // A row more than the band, so that rounding never leaves it short.
    std::string part = bandOf(svg, frame, frame.y + float(top) / scaleX, float(rows + 1) / scaleX);
    SDL_Surface* s = rasteriseText(part, w, 0);
    bool fits = s && s->w == width && s->h >= rows;
    if (!fits || SDL_ConvertPixels(width, rows, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                                   static_cast<uint8_t*>(out->pixels) + size_t(top) * out->pitch, out->pitch) != 0)
      failed = true;
    SDL_FreeSurface(s);
  });
  if (!failed) return out;
  SDL_FreeSurface(out);
  return nullptr;
}

}  // namespace

bool plainFrameOf(const std::string& svg, SvgFrame& frame) {
  size_t begin, end, at;
  if (!rootTag(svg, begin, end)) return false;
  std::string_view w, h, box, ignored;
  float v[4];
  if (!attribute(svg, begin, end, "width", w, at) || !attribute(svg, begin, end, "height", h, at) ||
      !attribute(svg, begin, end, "viewBox", box, at) || attribute(svg, begin, end, "preserveAspectRatio", ignored, at))
    return false;
  if (!plainNumber(w, frame.width) || !plainNumber(h, frame.height) || !viewBox(box, v)) return false;
  frame.x = v[0];
  frame.y = v[1];
  return frame.width > 0 && frame.height > 0 && v[2] == frame.width && v[3] == frame.height;
}

std::string bandOf(const std::string& svg, const SvgFrame& frame, float top, float height) {
  std::string out = svg;
  size_t begin, end, heightAt = 0, boxAt = 0;
  std::string_view heightValue, boxValue;
  if (!rootTag(out, begin, end) || !attribute(out, begin, end, "height", heightValue, heightAt) ||
      !attribute(out, begin, end, "viewBox", boxValue, boxAt))
    return out;
  struct Edit {
    size_t at, length;
    std::string text;
  };
  Edit edits[] = {{heightAt, heightValue.size(), number(height)},
                  {boxAt, boxValue.size(),
                   number(frame.x) + " " + number(top) + " " + number(frame.width) + " " + number(height)}};
  // The later one first, so that the earlier one's place still holds.
  if (edits[0].at < edits[1].at) std::swap(edits[0], edits[1]);
  for (const Edit& e : edits) out.replace(e.at, e.length, e.text);
  return out;
}

SDL_Surface* asArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* out = reorderedInPlace(s);
  if (!out) out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

SDL_Surface* rasteriseSvgFile(const std::string& file, int w, int h) {
  size_t size = 0;
  errno = 0;
  void* data = SDL_LoadFile(file.c_str(), &size);
  if (!data) {
    // SDL's own message names one of its parameters, not what is wrong with the file.
    SDL_SetError("cannot read the file (%s)", errno ? std::strerror(errno) : "unknown reason");
    return nullptr;
  }
  std::string svg(static_cast<const char*>(data), size);
  SDL_free(data);
  // SDL_image says no more than "Parameter 'size' is invalid" of an empty file, and keeps what it
  // parsed of a file without an <svg> element.
  if (svg.find("<svg") == std::string::npos) {
    SDL_SetError(svg.empty() ? "the file is empty" : "not an SVG picture: no <svg> element");
    return nullptr;
  }
  if (SDL_Surface* banded = inBands(svg, w, h)) return banded;
  return asArgb(rasteriseText(svg, w, h));
}

}  // namespace pf
