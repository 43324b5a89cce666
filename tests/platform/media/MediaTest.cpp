#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <memory>
#include <span>

#include "platform/media/Base64.h"
#include "platform/media/Picture.h"

using namespace pf;

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// Between them the lengths 0 to 6 cover each padding. For example "f" is 01100110: the first six
// bits are 25, Z; the other two, filled up with zeros, are 32, g; two = complete the group of
// four.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // The test vectors of RFC 4648, section 10.
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto c : cases) {
    EXPECT_EQ(base64Encode(bytesOf(c.plain)), c.encoded);
    auto decoded = base64Decode(c.encoded);
    // Tests the optional and not its content: "" must decode to an empty list of bytes, which is a
    // success.
    ASSERT_TRUE(decoded) << c.encoded;
    EXPECT_EQ(*decoded, bytesOf(c.plain));
  }
}

TEST(Base64, RefusesAnythingThatIsNotStrictBase64) {
  // Among them: padding missing or misplaced, white space, the - of the URL alphabet, and "Zh==",
  // whose h (33, 100001) leaves a bit set in the four that one byte does not use; only "Zg=="
  // stands for "f".
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9v", "Zm9-", "Zh==", "Zm=v", "=Zm9", "not base64!"})
    EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(Pictures, EncodeAndDecodeRoundTripAtItsSize) {
  Picture p;
  p.width = 16;
  p.height = 8;
  p.rgba.assign(16 * 8 * 4, 0);
  // Four bytes per pixel: red is set to 200 and alpha to 255, green and blue stay 0.
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = 200;
    p.rgba[i + 3] = 255;
  }
  auto jpeg = encodeJpeg(p);
  ASSERT_FALSE(jpeg.empty());
  std::string error;
  auto back = decodePicture(jpeg, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 16);
  EXPECT_EQ(back->height, 8);
  // JPEG is lossy, so the colour comes back only roughly; the size must be exact.
  EXPECT_NEAR(back->rgba[0], 200, 8);
}

TEST(Pictures, APngDecodesAtItsSizeAndColours) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  ASSERT_TRUE(surface);
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
  // A memory stream cannot grow, so the buffer starts at 64 KB, far more than a 4 x 2 picture
  // takes, and is cut to size afterwards.
  std::vector<uint8_t> png(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
  // The 0 keeps the stream open after saving, as its position is needed next to learn how many
  // bytes were written.
  ASSERT_EQ(IMG_SavePNG_RW(surface.get(), rw, 0), 0);
  png.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  std::string error;
  auto back = decodePicture(png, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 4);
  EXPECT_EQ(back->height, 2);
  // PNG is lossless, so the first pixel must match exactly.
  EXPECT_EQ(std::vector<uint8_t>(back->rgba.begin(), back->rgba.begin() + 4), (std::vector<uint8_t>{10, 200, 30, 255}));
}

// A picture with something in every row, as a download of it would be.
Picture striped(int w, int h) {
  Picture p{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.rgba[(size_t(y) * w + x) * 4] = uint8_t((x * 7 + y * 13) % 256);
  return p;
}

std::vector<uint8_t> encodePng(const Picture& p) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32, p.width * 4,
                                         SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  std::vector<uint8_t> png(size_t(p.width) * p.height * 8 + 1024);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
  if (!surface || IMG_SavePNG_RW(surface.get(), rw, 0) != 0) png.clear();
  else png.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  return png;
}

// A download cut short must not come out as a picture with its lower part made up, to be shown and
// cached as if whole.
TEST(Pictures, APictureCutShortIsRefused) {
  const Picture p = striped(64, 64);
  struct Case {
    const char* format;
    std::vector<uint8_t> bytes;
  } cases[] = {{"JPEG", encodeJpeg(p)}, {"PNG", encodePng(p)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.format);
    ASSERT_GT(c.bytes.size(), 200u);
    std::string error;
    ASSERT_TRUE(decodePicture(c.bytes, &error)) << error;  // whole, it decodes
    c.bytes.resize(c.bytes.size() * 6 / 10);
    EXPECT_FALSE(decodePicture(c.bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

// A progressive JPEG of `side` pixels whose last scan comes `repeats` more times, with no data.
std::vector<uint8_t> progressiveWithRepeatedScan(int side, int repeats) {
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
  const Picture p = striped(side, side);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  EXPECT_EQ(tjCompress2(tj.get(), p.rgba.data(), side, 0, side, TJPF_RGBA, &out, &size, TJSAMP_420, 75,
                        TJFLAG_PROGRESSIVE),
            0);
  std::vector<uint8_t> b(out, out + size);
  tjFree(out);
  std::vector<uint8_t> scanHeader;
  for (size_t i = b.size() - 2; i-- > 0;)
    if (b[i] == 0xff && b[i + 1] == 0xda) {
      scanHeader.assign(b.begin() + long(i), b.begin() + long(i + 2 + (b[i + 2] << 8 | b[i + 3])));
      break;
    }
  for (int r = 0; r < repeats; ++r) b.insert(b.end() - 2, scanHeader.begin(), scanHeader.end());
  return b;
}

// Each scan is a pass over the whole picture: a download of a few megabytes of them would keep a
// thread busy for minutes and the program from ending.
TEST(Pictures, AJpegOfEndlessScansIsRefusedBeforeDecoding) {
  std::string error;
  EXPECT_TRUE(decodePicture(progressiveWithRepeatedScan(64, 20), &error)) << error;
  EXPECT_FALSE(decodePicture(progressiveWithRepeatedScan(64, 600), &error));
  EXPECT_EQ(error, "damaged picture: more than 500 scans");
}

// An RGB PNG of `w` x `h`, Adam7-interlaced or not, whose compressed pixels are all zero rows with
// `extra` more zero bytes after them.
std::vector<uint8_t> zeroPng(uint32_t w, uint32_t h, bool interlaced, size_t extra = 0) {
  size_t raw = 0;
  const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  for (const auto& p : interlaced ? std::span(passes) : std::span(passes).first(0)) {
    const uint32_t cols = w > p[0] ? (w - p[0] + p[2] - 1) / p[2] : 0;
    const uint32_t rows = h > p[1] ? (h - p[1] + p[3] - 1) / p[3] : 0;
    if (cols > 0) raw += size_t(rows) * (1 + cols * 3);
  }
  if (!interlaced) raw = size_t(h) * (1 + w * 3);
  std::vector<uint8_t> pixels(raw + extra, 0), packed(compressBound(uLong(pixels.size())));
  uLongf packedSize = uLongf(packed.size());
  EXPECT_EQ(compress2(packed.data(), &packedSize, pixels.data(), uLong(pixels.size()), 9), Z_OK);
  packed.resize(packedSize);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  auto chunk = [&](const char* type, std::vector<uint8_t> data) {
    for (int shift : {24, 16, 8, 0}) png.push_back(uint8_t(data.size() >> shift));
    data.insert(data.begin(), type, type + 4);
    const uLong crc = crc32(0, data.data(), uInt(data.size()));
    png.insert(png.end(), data.begin(), data.end());
    for (int shift : {24, 16, 8, 0}) png.push_back(uint8_t(crc >> shift));
  };
  std::vector<uint8_t> header;
  for (uint32_t side : {w, h})
    for (int shift : {24, 16, 8, 0}) header.push_back(uint8_t(side >> shift));
  header.insert(header.end(), {8, 2, 0, 0, uint8_t(interlaced)});
  chunk("IHDR", header);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return png;
}

// Deflate packs a thousand zero bytes into one: a few megabytes of them behind a small picture would
// keep the decoder inflating for seconds.
TEST(Pictures, APngWhosePixelsInflateFarPastItsSizeIsRefused) {
  std::string error;
  for (bool interlaced : {false, true}) {
    auto picture = decodePicture(zeroPng(61, 37, interlaced), &error);
    ASSERT_TRUE(picture) << interlaced << ": " << error;
    EXPECT_EQ(picture->width, 61);
  }
  EXPECT_FALSE(decodePicture(zeroPng(10, 10, false, 20u << 20), &error));
  EXPECT_EQ(error, "damaged picture: its compressed pixels hold far more than 10 x 10");
}

TEST(Pictures, RefuseDataThatIsNotAPictureOrTooLarge) {
  std::string error;
  EXPECT_FALSE(decodePicture(bytesOf("hello, this is text"), &error));
  EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos);

  // A PNG header's size is refused before any decoding, for what it is.
  struct Case {
    uint32_t w, h;
    const char* says;
  } headers[] = {{100000, 100000, "picture too large: 100000 x 100000"},
                 {0x80000000u, 1, "picture too large: 2147483647 x 1"},
                 {0, 0, "picture has no pixels: 0 x 0"},
                 {16, 0, "picture has no pixels: 16 x 0"}};
  for (const Case& c : headers) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t side : {c.w, c.h})
      for (int shift : {24, 16, 8, 0}) png.push_back(uint8_t(side >> shift));
    png.insert(png.end(), {8, 6, 0, 0, 0});
    EXPECT_FALSE(decodePicture(png, &error));
    EXPECT_EQ(error, c.says);
  }

  std::vector<uint8_t> truncated = {0xff, 0xd8, 0xff, 0xe0, 0, 16};
  EXPECT_FALSE(decodePicture(truncated, &error));
}

// A valid 8 x 8 JPEG header that SDL_image's JPEG detector rejects (an APP1 length of 0, which
// libjpeg skips), carrying an SVG in a comment (long enough that its length has no NUL byte, which
// would hide the SVG from its detector): guessing the format again rasterises the SVG at its own,
// unchecked size.
std::vector<uint8_t> jpegStartHidingAnSvg(int svgSide) {
  const std::string side = std::to_string(svgSide);
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                          "\"><rect width=\"10\" height=\"10\"/></svg><!-- " + std::string(256, '-');
  // A segment's length counts its own two bytes, hence the + 2; it is written high byte first.
  std::vector<uint8_t> b = {0xff, 0xd8, 0xff, 0xfe, uint8_t((svg.size() + 2) >> 8), uint8_t(svg.size() + 2)};
  b.insert(b.end(), svg.begin(), svg.end());
  const uint8_t frame[] = {0xff, 0xe1, 0, 0, 0xff, 0xc0, 0, 11, 8, 0, 8, 0, 8, 1, 1, 0x11, 0,
                           0xff, 0xda, 0, 8, 1, 1, 0, 0, 0x3f, 0};
  b.insert(b.end(), std::begin(frame), std::end(frame));
  return b;
}

TEST(Pictures, DecodeOnlyTheFormatTheHeaderClaims) {
  std::string error;
  PictureLimits limits;
  // The 8 x 8 of the header passes this limit and the 200 x 200 of the SVG does not, so a picture
  // coming back would mean that the size check had been bypassed.
  limits.maxSide = 64;
  EXPECT_FALSE(decodePicture(jpegStartHidingAnSvg(200), &error, limits));
  EXPECT_FALSE(error.empty());
}

}  // namespace
