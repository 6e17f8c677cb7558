// Printable: input shown in a message stays one readable line of bounded length.
#include "platform/log/Printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform::log {
namespace {

struct Case {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrintableTest : public testing::TestWithParam<Case> {};

TEST_P(PrintableTest, ShowsTheTextSafely) { EXPECT_EQ(Printable(GetParam().text), GetParam().shown); }

const std::string kLimit(kPrintableBytes, 'a');

const Case kCases[] = {
    {"PlainText", "Kitchen/Plates/Plate0", "Kitchen/Plates/Plate0"},
    {"Empty", "", ""},
    {"Utf8PassesThrough", "Küche/Tür", "Küche/Tür"},
    {"LineBreaksAndTabs", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
    {"NulAndOtherControlBytes", std::string("a\0b\x01\x1f\x7f", 6), "a\\x00b\\x01\\x1f\\x7f"},
    {"Backslash", "a\\b", "a\\\\b"},
    {"JustAtTheLimit", kLimit, kLimit},
    {"OneByteOver", kLimit + "b", kLimit + "... (161 bytes)"},
    // "ü" is two bytes across the cut: the whole character goes, not half of it.
    {"CutBeforeASplitCharacter", std::string(kPrintableBytes - 1, 'a') + "ü" + "z",
     std::string(kPrintableBytes - 1, 'a') + "... (" + std::to_string(kPrintableBytes + 2) + " bytes)"},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Printable, PrintableTest, testing::ValuesIn(kCases), CaseName);

TEST(PrintableSizeTest, TenMegabytesBecomeOneShortLine) {
  EXPECT_EQ(Printable(std::string(10'000'000, 'x')), std::string(kPrintableBytes, 'x') + "... (10000000 bytes)");
}

}  // namespace
}  // namespace platform::log
