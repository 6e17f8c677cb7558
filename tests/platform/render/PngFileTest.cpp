// PNG files as the screenshot writes them.
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

TEST(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
  TexturePixels p{3, 2, {}};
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

TEST(PngFileTest, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(PngFile::Write("/no/such/dir/shot.png", TexturePixels{1, 1, {0, 0, 0, 255}}, &error));
  EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos);
  EXPECT_FALSE(PngFile::Write("/tmp/x.png", TexturePixels{2, 2, {0}}, &error)) << "no picture";
  EXPECT_FALSE(PngFile::Read("/no/such/file.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
