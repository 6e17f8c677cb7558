// PointerMapping: a mouse, a finger and a script point at the same spot of the
// window land on the same screen pixel, whatever the window's size and density.
#include "platform/input/PointerMapping.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Case {
  const char* name;
  glm::vec2 window;    // points
  glm::vec2 drawable;  // pixels
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PointerMappingTest : public testing::TestWithParam<Case> {
 protected:
  PointerMappingTest() { map.Resize(GetParam().window, GetParam().drawable); }
  PointerMapping map;
};

TEST_P(PointerMappingTest, EveryPointerLandsWhereTheOthersDo) {
  const Case& c = GetParam();
  const glm::vec2 spots[] = {{0, 0}, {0.5f, 0.5f}, {0.25f, 0.9f}, {1, 1}};
  for (glm::vec2 fraction : spots) {
    const glm::vec2 finger = map.FromFraction(fraction);
    EXPECT_EQ(finger, fraction * c.drawable);
    const glm::vec2 mouse = map.FromWindow(fraction * c.window);
    const glm::vec2 script = map.FromLogical(fraction * glm::vec2(540, 960));
    EXPECT_NEAR(mouse.x, finger.x, 1e-3f);
    EXPECT_NEAR(mouse.y, finger.y, 1e-3f);
    EXPECT_NEAR(script.x, finger.x, 1e-3f);
    EXPECT_NEAR(script.y, finger.y, 1e-3f);
  }
  EXPECT_FLOAT_EQ(map.ScaleLogical({-540, 960}).x, -c.drawable.x) << "an offset scales as points do";
  EXPECT_FLOAT_EQ(map.pixelsPerLogical(), c.drawable.x / 540.0f);
}

TEST_P(PointerMappingTest, ARecordedPointComesBackAsTheVeryPixel) {
  const glm::ivec2 screen(GetParam().drawable);
  // Pixels as a mouse delivers them (fractions of a point on a high-density screen),
  // the edges, and a mouse held outside the window.
  std::vector<glm::vec2> pixels = {{0, 0}, {-0.0f, 3}, {-12.75f, 2000.5f}, glm::vec2(screen), {1e-7f, 0.1f}};
  uint32_t state = 12345;
  for (int i = 0; i < 2000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float x = static_cast<float>(state % 1000000u) / 1000000.0f * static_cast<float>(screen.x);
    state = state * 1664525u + 1013904223u;
    const float y = static_cast<float>(state % 1000000u) / 1000000.0f * static_cast<float>(screen.y);
    pixels.emplace_back(x, y);
  }
  for (glm::vec2 pixel : pixels) {
    // Through the text of a script line, as a recording carries it.
    const glm::dvec2 logical = PointerMapping::ToRecorded(pixel, screen);
    const std::string text = fmt::format("{} {}", logical.x, logical.y);
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    const double y = std::strtod(end, nullptr);
    const glm::vec2 back = PointerMapping::FromRecorded({x, y}, screen);
    ASSERT_EQ(back, pixel) << text;
  }
}

const Case kCases[] = {
    {"ThePortraitWindow", {540, 960}, {540, 960}},
    {"HighDensity", {540, 960}, {1080, 1920}},
    {"ResizedWider", {800, 960}, {800, 960}},
    {"ResizedOnAHighDensityScreen", {300, 700}, {600, 1400}},
    {"AnOddSize", {777, 1333}, {777, 1333}},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(PointerMapping, PointerMappingTest, testing::ValuesIn(kCases), CaseName);

TEST(PointerMappingSizeTest, AnEmptyWindowMapsNothingToInfinity) {
  PointerMapping map;
  map.Resize({0, 0}, {0, 0});
  const glm::vec2 p = map.FromWindow({10, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace platform
