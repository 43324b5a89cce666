#include "platform/media/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace pf {
namespace {

std::optional<Picture> refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

enum class Format { None, Png, Jpeg };

Format formatOf(const std::vector<uint8_t>& b) {
  if (b.size() >= 26 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return Format::Png;
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8) return Format::Jpeg;
  return Format::None;
}

uint32_t bigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A side as PNG stores it; one past what an int holds reads as the most it holds, still too large.
int bigEndianSide(const uint8_t* p) { return int(std::min<uint32_t>(bigEndian(p), INT_MAX)); }

// Reads the pixel size from the header before decoding, so a huge picture is refused cheaply.
bool headerSize(const std::vector<uint8_t>& b, Format format, int& w, int& h) {
  if (format == Format::Png) {
    w = bigEndianSide(&b[16]);
    h = bigEndianSide(&b[20]);
    return true;
  }
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  int sub = 0, space = 0;
  return tj && tjDecompressHeader3(tj.get(), b.data(), (unsigned long)b.size(), &w, &h, &sub, &space) == 0;
}

// A progressive JPEG may repeat its scans, each a full pass over the picture: four megabytes of
// them take minutes to decode, in either decoder. Real pictures have a dozen or so.
constexpr size_t kMaxJpegScans = 500;

// Start-of-scan markers. Coded data follows each 0xff with 0 or a restart marker, so every 0xff 0xda
// is one (or lies in metadata, which only counts against the picture).
size_t jpegScans(const std::vector<uint8_t>& b) {
  size_t scans = 0;
  for (size_t i = 0; i + 1 < b.size(); ++i) scans += b[i] == 0xff && b[i + 1] == 0xda;
  return scans;
}

// The most pixel data a PNG of this header inflates to: each row with its filter byte, and the
// interlaced passes' part rows, twice over.
uint64_t pngPixelBytes(const std::vector<uint8_t>& b, int w, int h) {
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
  const int depth = b[24], type = b[25];
  const uint64_t channels = type < 7 && kChannels[type] > 0 ? kChannels[type] : 4;
  const uint64_t row = (uint64_t(w) * channels * uint64_t(depth) + 7) / 8 + 1;
  return 2 * row * (uint64_t(h) + 4);
}

// Whether the PNG's compressed pixels inflate past `limit`. Deflate packs a thousand bytes into one
// and libpng inflates all it is given, also past the picture's end: four megabytes take seconds.
// Anything else wrong with the chunks is left to the decoder.
bool inflatesPast(const std::vector<uint8_t>& b, uint64_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::vector<uint8_t> sink(1 << 16);
  uint64_t produced = 0;
  int rc = Z_OK;
  for (size_t at = 8; at + 12 <= b.size() && rc == Z_OK && produced <= limit;) {
    const uint32_t length = bigEndian(&b[at]);
    if (length > b.size() - at - 12) break;
    if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) {
      z.next_in = const_cast<uint8_t*>(&b[at + 8]);
      z.avail_in = length;
      while (z.avail_in > 0 && rc == Z_OK && produced <= limit) {
        z.next_out = sink.data();
        z.avail_out = uInt(sink.size());
        rc = inflate(&z, Z_NO_FLUSH);
        produced += sink.size() - z.avail_out;
      }
    }
    at += 12 + size_t(length);
  }
  inflateEnd(&z);
  return produced > limit;
}

bool withinLimits(int w, int h, const PictureLimits& limits) {
  return w > 0 && h > 0 && w <= limits.maxSide && h <= limits.maxSide;
}

std::string sizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

std::string badSize(int w, int h) {
  return (w <= 0 || h <= 0 ? "picture has no pixels: " : "picture too large: ") + sizeText(w, h);
}

enum class JpegResult { Decoded, CutShort, LeftToSdl };

// libjpeg fills in what a file cut short lacks and calls that a warning: such a picture is damaged,
// not whole. Other warnings (stray bytes before a marker) are common in pictures that show well, and
// what TurboJPEG cannot convert to RGBA (CMYK, say) SDL_image may: both are left to SDL_image.
JpegResult decodeJpeg(const std::vector<uint8_t>& b, Picture& p, std::string* error) {
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  p.rgba.resize(size_t(p.width) * p.height * 4);
  if (tj && tjDecompress2(tj.get(), b.data(), (unsigned long)b.size(), p.rgba.data(), p.width, 0, p.height,
                          TJPF_RGBA, TJFLAG_STOPONWARNING) == 0)
    return JpegResult::Decoded;
  const std::string why = tj ? tjGetErrorStr2(tj.get()) : "";
  if (!tj || tjGetErrorCode(tj.get()) != TJERR_WARNING || why.find("Premature end") == std::string::npos)
    return JpegResult::LeftToSdl;
  if (error) *error = "damaged picture: " + why;
  return JpegResult::CutShort;
}

}  // namespace

std::optional<Picture> decodePicture(const std::vector<uint8_t>& bytes, std::string* error, PictureLimits limits) {
  if (bytes.empty()) return refuse(error, "empty picture");
  if (bytes.size() > limits.maxBytes) return refuse(error, "picture file too large");
  const Format format = formatOf(bytes);
  int w = 0, h = 0;
  if (format == Format::None || !headerSize(bytes, format, w, h)) return refuse(error, "not a PNG or JPEG picture");
  if (!withinLimits(w, h, limits)) return refuse(error, badSize(w, h));
  if (format == Format::Png && inflatesPast(bytes, pngPixelBytes(bytes, w, h)))
    return refuse(error, "damaged picture: its compressed pixels hold far more than " + sizeText(w, h));
  if (format == Format::Jpeg) {
    if (jpegScans(bytes) > kMaxJpegScans)
      return refuse(error, "damaged picture: more than " + std::to_string(kMaxJpegScans) + " scans");
    Picture p{w, h, {}};
    JpegResult result = decodeJpeg(bytes, p, error);
    if (result == JpegResult::Decoded) return p;
    if (result == JpegResult::CutShort) return std::nullopt;
  }

  // Only the decoder of the format the header claims: letting SDL_image guess again would hand
  // bytes that fooled one detector to another (SVG among them) with no size known in advance.
  std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(SDL_RWFromConstMem(bytes.data(), int(bytes.size())),
                                                    SDL_RWclose);
  if (!rw) return refuse(error, std::string("cannot read picture: ") + SDL_GetError());
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(
      format == Format::Png ? IMG_LoadPNG_RW(rw.get()) : IMG_LoadJPG_RW(rw.get()), SDL_FreeSurface);
  if (!loaded) return refuse(error, std::string("cannot decode picture: ") + IMG_GetError());
  if (loaded->w != w || loaded->h != h)
    return refuse(error, "damaged picture: its header says " + sizeText(w, h) + ", its pixels are " +
                             sizeText(loaded->w, loaded->h));
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
  if (!rgba) return refuse(error, "cannot convert picture");

  Picture p;
  p.width = rgba->w;
  p.height = rgba->h;
  p.rgba.resize(size_t(p.width) * p.height * 4);
  for (int y = 0; y < p.height; ++y)
    SDL_memcpy(&p.rgba[size_t(y) * p.width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
               size_t(p.width) * 4);
  return p;
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality) {
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // The pitch of 0 means rows of width * 4 bytes without gaps, so rgba must hold the full width *
  // height * 4. With out null, TurboJPEG allocates the buffer itself, which is why tjFree releases
  // it. A failure gives an empty vector.
  if (!tj || tjCompress2(tj.get(), picture.rgba.data(), picture.width, 0, picture.height, TJPF_RGBA, &out, &size,
                         TJSAMP_420, quality, TJFLAG_ACCURATEDCT) != 0)
    return {};
  std::vector<uint8_t> bytes(out, out + size);
  tjFree(out);
  return bytes;
}

}  // namespace pf
