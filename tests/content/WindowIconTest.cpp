// The game's icon: the picture built into the program is the committed one, and
// every committed size is a square picture of that size with a cake on a round
// backdrop (transparent corners, an opaque middle, more than a few colours).
#include "content/WindowIcon.h"

#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace content::testing {
namespace {

using platform::TexturePixels;

std::string IconPath(int size) { return std::string(CAKESHOP_SOURCE_DIR "/dist/icons/") + std::to_string(size) + ".png"; }

int AlphaAt(const TexturePixels& p, int x, int y) {
  return p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(WindowIconTest, TheProgramCarriesTheCommittedPicture) {
  std::string error;
  const TexturePixels icon = WindowIcon(&error);
  ASSERT_TRUE(icon.valid()) << error;
  EXPECT_EQ(icon.width, kWindowIconSize);
  EXPECT_EQ(icon.height, kWindowIconSize);
  auto committed = platform::PngFile::Read(IconPath(kWindowIconSize), &error);
  ASSERT_TRUE(committed) << error;
  EXPECT_EQ(icon.rgba, committed->rgba) << "the build embeds dist/icons/" << kWindowIconSize << ".png as it is";
}

class IconSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(IconSizeTest, IsASquareCakeOnARoundBackdrop) {
  const int size = GetParam();
  std::string error;
  auto icon = platform::PngFile::Read(IconPath(size), &error);
  ASSERT_TRUE(icon) << error;
  ASSERT_EQ(icon->width, size);
  ASSERT_EQ(icon->height, size);
  const int last = size - 1;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_EQ(AlphaAt(*icon, x, y), 0) << "corner " << x << "," << y << " of the " << size << " px icon";
  EXPECT_EQ(AlphaAt(*icon, size / 2, size / 2), 255) << "the middle of the " << size << " px icon";
  std::set<uint32_t> colours;
  for (size_t i = 0; i < icon->rgba.size(); i += 4)
    if (icon->rgba[i + 3] == 255) colours.insert(icon->rgba[i] << 16 | icon->rgba[i + 1] << 8 | icon->rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "a drawing, not a flat fill, at " << size << " px";
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconSizeTest, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256, 512));

}  // namespace
}  // namespace content::testing
