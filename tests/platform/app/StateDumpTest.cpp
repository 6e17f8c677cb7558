// The state dump's numbers: world positions rounded to 1e-4 so that the text is
// the same whatever the last digit of the maths, and every listed object placed
// where it stands in the world.
#include "platform/app/StateDump.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace platform {
namespace {

// Checks the numbers of the state dump, first DumpRounded alone and then DumpState on a small
// world. Results are mostly compared as JSON text, because a stray last digit or a minus sign on
// zero is what would make two dumps differ. Marker adds nothing but a class name: an object needs
// a behaviour to be listed, and this is the smallest one.
class Marker : public Behaviour {
 public:
  const char* ClassName() const override { return "Marker"; }
};

struct RoundCase {
  const char* name;
  double value;
  const char* text;  // how the dump writes the rounded value
};

// googletest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class DumpRoundedTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DumpRoundedTest, WritesTheNearestTenThousandth) {
  const RoundCase& c = GetParam();
  const double rounded = DumpRounded(c.value);
  EXPECT_EQ(nlohmann::json(rounded).dump(), c.text);
  EXPECT_EQ(nlohmann::json(DumpRounded(rounded)).dump(), c.text) << "rounding again changes nothing";
}

// A step is 0.0001 and halves round away from zero, so 0.00005 gives 0.0001 and -0.00005 gives
// -0.0001. At -1e300 the count of steps would be 1e304, far beyond any 64-bit integer, so the
// value must come through as it is. JSON has no infinity or NaN, so both are written as null.
const RoundCase kRoundCases[] = {
    {"BelowHalfAStepIsZero", 0.00004, "0.0"},
    {"HalfAStepRoundsUp", 0.00005, "0.0001"},
    {"SmallNegativeIsZeroWithoutSign", -0.00004, "0.0"},
    {"NegativeHalfRoundsAway", -0.00005, "-0.0001"},
    {"NegativeZero", -0.0, "0.0"},
    {"AFloatsNoise", static_cast<double>(0.6f), "0.6"},
    {"SumNoise", 0.1 + 0.2, "0.3"},
    {"Million", 1e6, "1000000.0"},
    {"LargeWithDigits", 123456.789012, "123456.789"},
    {"Negative", -987.65432, "-987.6543"},
    {"BeyondWholeSteps", 1e12, "1000000000000.0"},
    {"FarOutDoesNotOverflow", -1e300, "-1e+300"},
    {"Infinity", std::numeric_limits<double>::infinity(), "null"},
    {"NotANumber", std::nan(""), "null"},
};

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(StateDump, DumpRoundedTest, ::testing::ValuesIn(kRoundCases),
                         [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST(StateDumpTest, FloatsThatDifferInTheLastDigitWriteTheSameText) {
  // Neighbouring floats are far closer than a step, about 0.000015 apart at 250.5, and none of
  // these values lies near a rounding boundary.
  for (const float v : {0.6f, -3.25f, 12.3456f, 250.5f, -0.00002f}) {
    const float above = std::nextafter(v, std::numeric_limits<float>::infinity());
    const float below = std::nextafter(v, -std::numeric_limits<float>::infinity());
    const std::string text = nlohmann::json(DumpRounded(v)).dump();
    EXPECT_EQ(nlohmann::json(DumpRounded(above)).dump(), text) << v;
    EXPECT_EQ(nlohmann::json(DumpRounded(below)).dump(), text) << v;
  }
}

TEST(StateDumpTest, EachListedObjectShowsItsRoundedWorldPosition) {
  World world;
  SceneObject* parent = world.CreateObject("Shelf");
  parent->transform().SetPosition({1.0f, 2.0f, 3.0f});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  parent->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // local +x turns to world -z
  SceneObject* child = world.CreateObject("Jar", parent);
  child->transform().SetLocalPosition({0.5f, -0.25f, 0.0f});
  child->AddComponent<Marker>();
  SceneObject* near = world.CreateObject("Crumb");
  near->transform().SetPosition({-0.00001f, 0.00004f, -2.00004f});
  near->AddComponent<Marker>();

  const nlohmann::json dump = DumpState(world);
  ASSERT_EQ(dump["objects"].size(), 2u) << "the shelf carries no behaviour";
  EXPECT_EQ(dump["objects"][0]["path"], "Shelf/Jar");
  // The jar's offset (0.5, -0.25, 0) is scaled by 2 to (1, -0.5, 0), turned to (0, -0.5, -1) and
  // added to the shelf's (1, 2, 3).
  EXPECT_EQ(dump["objects"][0]["position"], nlohmann::json({1.0, 1.5, 2.0}));
  EXPECT_EQ(dump["objects"][1]["position"], nlohmann::json({0.0, 0.0, -2.0}));
  // Compared as text because -0.0 equals 0.0 as a number, so the check above would let it pass.
  EXPECT_EQ(dump["objects"][1]["position"].dump(), "[0.0,0.0,-2.0]") << "no -0 in the text";
}

}  // namespace
}  // namespace platform
