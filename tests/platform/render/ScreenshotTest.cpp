// The program's --screenshot: a headless run whose last frame is drawn offscreen
// and written as PNG, for either view.
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell and judges it by its exit status and the files it
// leaves. Each test has a fresh temporary directory for the save, the pictures and the captured
// output, removed afterwards. Shoot has to run before Load, which decodes the picture it wrote,
// and each run overwrites out.txt.
class ScreenshotTest : public testing::Test {
 protected:
  ScreenshotTest() {
    std::string pattern = (fs::path(testing::TempDir()) / "cakeshop-shot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~ScreenshotTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the program to draw `view` after `seconds`; the exit code.
  int Shoot(const std::string& view, const std::string& file, const char* seconds = "1") {
    const std::string command = std::string("XDG_DATA_HOME=") + dir_.string() + " ALSOFT_DRIVERS=null " +
                                CAKESHOP_BINARY + " --reset --save " + (dir_ / "save.db").string() +
                                " --screenshot " + (dir_ / file).string() + " --view " + view + " --seconds " +
                                seconds + " > " + (dir_ / "out.txt").string() + " 2>&1";
    // This is the raw status from system(), so callers compare it only with zero.
    return std::system(command.c_str());
  }

  TexturePixels Load(const std::string& file) {
    std::string error;
    auto p = PngFile::Read((dir_ / file).string(), &error);
    // Does not stop the test: the caller gets an empty picture.
    EXPECT_TRUE(p) << error;
    return p ? *p : TexturePixels{};
  }

  fs::path dir_;
};

size_t Colors(const TexturePixels& p) {
  std::set<uint32_t> seen;
  // Packs red, green and blue into one key and ignores alpha: 255, 128, 0 gives 255 + 128 * 256 =
  // 33023. An empty picture counts 0 colours.
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) seen.insert(p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16);
  return seen.size();
}

TEST_F(ScreenshotTest, EachViewIsAPortraitPictureOfItsOwn) {
  ASSERT_EQ(Shoot("kitchen", "kitchen.png"), 0);
  ASSERT_EQ(Shoot("dining", "dining.png"), 0);
  const TexturePixels kitchen = Load("kitchen.png"), dining = Load("dining.png");
  for (const TexturePixels* p : {&kitchen, &dining}) {
    EXPECT_EQ(p->width, 540);
    EXPECT_EQ(p->height, 960);
    EXPECT_GT(Colors(*p), 500u) << "a whole room with its interface";
  }
  EXPECT_NE(kitchen.rgba, dining.rgba) << "two rooms, two pictures";
}

TEST_F(ScreenshotTest, TheSameRunGivesTheSamePicture) {
  ASSERT_EQ(Shoot("kitchen", "a.png", "2"), 0);
  ASSERT_EQ(Shoot("kitchen", "b.png", "2"), 0);
  // Two failed loads would compare equal as empty buffers; the check inside Load fails the test
  // then.
  EXPECT_EQ(Load("a.png").rgba, Load("b.png").rgba) << "fixed frames, one seed: byte for byte";
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithAMessage) {
  EXPECT_NE(Shoot("kitchen", "no/such/dir/shot.png"), 0);
  std::ifstream out(dir_ / "out.txt");
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("--screenshot"), std::string::npos) << text;
}

}  // namespace
}  // namespace platform
