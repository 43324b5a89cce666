#include <gtest/gtest.h>

#include "platform/media/Base64.h"
#include "platform/media/Picture.h"

using namespace pf;

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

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
    ASSERT_TRUE(decoded) << c.encoded;
    EXPECT_EQ(*decoded, bytesOf(c.plain));
  }
}

TEST(Base64, RefusesAnythingThatIsNotStrictBase64) {
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9v", "Zm9-", "Zh==", "Zm=v", "=Zm9", "not base64!"})
    EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(Pictures, EncodeAndDecodeRoundTripAtItsSize) {
  Picture p;
  p.width = 16;
  p.height = 8;
  p.rgba.assign(16 * 8 * 4, 0);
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
  EXPECT_NEAR(back->rgba[0], 200, 8);
}

TEST(Pictures, RefuseDataThatIsNotAPictureOrTooLarge) {
  std::string error;
  EXPECT_FALSE(decodePicture(bytesOf("hello, this is text"), &error));
  EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos);

  // A PNG header that claims 100000 x 100000 pixels is refused before any decoding.
  std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0};
  EXPECT_FALSE(decodePicture(huge, &error));
  EXPECT_NE(error.find("too large"), std::string::npos);

  std::vector<uint8_t> truncated = {0xff, 0xd8, 0xff, 0xe0, 0, 16};
  EXPECT_FALSE(decodePicture(truncated, &error));
}

}  // namespace
