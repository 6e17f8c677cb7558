// PNG files as the screenshot writes them.
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

// Checks PNG writing, reading and decoding from memory by sending small made-up pictures through
// them and comparing size and bytes. The files go to the system's temporary directory and are
// removed by the test that wrote them. Failed calls must give an empty result or false, together
// with a reason in the error string.
TEST(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
  TexturePixels p{3, 2, {}};
  // The bytes run 0, 10, 20 up to 230, all different, so a swapped channel, row or column would
  // show. Alpha varies too, so colours multiplied by it would not compare equal.
  for (int i = 0; i < 3 * 2 * 4; ++i) p.rgba.push_back(static_cast<uint8_t>(i * 10));
  const std::string path = (std::filesystem::temp_directory_path() / "cakeshop-png-test.png").string();
  std::string error;
  ASSERT_TRUE(PngFile::Write(path, p, &error)) << error;
  auto back = PngFile::Read(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, p.rgba) << "rows from the top, straight alpha";
  std::filesystem::remove(path);
}

TEST(PngFileTest, ABuiltInPictureDecodesAsTheFileItCameFrom) {
  TexturePixels p{2, 3, {}};
  for (int i = 0; i < 2 * 3 * 4; ++i) p.rgba.push_back(static_cast<uint8_t>(255 - i * 7));
  // The name differs from the one in the test above, so the two can run side by side without
  // touching each other's file.
  const std::string path = (std::filesystem::temp_directory_path() / "cakeshop-png-memory-test.png").string();
  std::string error;
  ASSERT_TRUE(PngFile::Write(path, p, &error)) << error;
  // Binary mode matters: a text stream may translate line-end bytes on some platforms and spoil
  // the data.
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // With the file removed, Decode has just the bytes in memory to work from.
  std::filesystem::remove(path);
  auto decoded = PngFile::Decode(bytes.data(), bytes.size(), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba, p.rgba);

  // Cut short, not a PNG at all, or nothing: no picture, and a reason.
  const std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  const struct {
    const unsigned char* data;
    size_t size;
  } bad[] = {{bytes.data(), bytes.size() / 2}, {junk.data(), junk.size()}, {nullptr, 0}, {bytes.data(), 0}};
  for (const auto& b : bad) {
    // Emptied on each pass, so a reason left by the previous case cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(PngFile::Decode(b.data, b.size, &error)) << b.size << " bytes";
    EXPECT_FALSE(error.empty()) << b.size << " bytes";
  }
}

TEST(PngFileTest, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(PngFile::Write("/no/such/dir/shot.png", TexturePixels{1, 1, {0, 0, 0, 255}}, &error));
  EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos);
  // A 2 × 2 picture needs 16 bytes of RGBA and this one has a single byte, so Write must refuse
  // it.
  EXPECT_FALSE(PngFile::Write("/tmp/x.png", TexturePixels{2, 2, {0}}, &error)) << "no picture";
  EXPECT_FALSE(PngFile::Read("/no/such/file.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
