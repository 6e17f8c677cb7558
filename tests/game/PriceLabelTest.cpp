#include "game/PriceLabel.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

struct LabelCase {
  double value;
  const char* english;
  const char* german;
};

const LabelCase kLabels[] = {
    {0, "0", "0"},
    {-0.0, "0", "0"},
    {7, "7", "7"},
    {999, "999", "999"},
    {12.5, "12.5", "12,5"},
    {4.4f, "4.4", "4,4"},             // a float money value, not its double expansion
    {999.5, "999.5", "999,5"},
    {0.00001, "0.00001", "0,00001"},  // never an exponent
    {1000, "1.0k", "1,0k"},
    {1049, "1.0k", "1,0k"},
    {1050, "1.1k", "1,1k"},           // half away from zero
    {1250, "1.3k", "1,3k"},
    {12000, "12.0k", "12,0k"},
    {60000, "60.0k", "60,0k"},
    {999949, "999.9k", "999,9k"},
    {999950, "1,000.0k", "1.000,0k"},
    {1234567, "1,234.6k", "1.234,6k"},
    {-1250, "-1.3k", "-1,3k"},
};

class PriceLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PriceLabelTest, ShowsPlainNumbersThenThousands) {
  const PriceSeparators english;
  const PriceSeparators german{',', '.', "\3"};
  EXPECT_EQ(PriceLabel(GetParam().value, english), GetParam().english);
  EXPECT_EQ(PriceLabel(GetParam().value, german), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(PriceLabel, PriceLabelTest, ::testing::ValuesIn(kLabels));

TEST(PriceLabelFormat, PrefixComesFirst) {
  EXPECT_EQ(PriceLabel(195, PriceSeparators{}, "$"), "$195");
  EXPECT_EQ(PriceLabel(2500, PriceSeparators{}, "+"), "+2.5k");
}

TEST(PriceLabelFormat, FollowsUnevenGroups) {
  // Indian grouping: three digits, then twos.
  EXPECT_EQ(PriceLabel(123456789, PriceSeparators{'.', ',', "\3\2"}), "1,23,456.8k");
}

// A locale's number punctuation, for locales the test machine may not have.
class Punct : public std::numpunct<char> {
 public:
  Punct(char decimal, char thousands, std::string grouping)
      : decimal_(decimal), thousands_(thousands), grouping_(std::move(grouping)) {}

 protected:
  char do_decimal_point() const override { return decimal_; }
  char do_thousands_sep() const override { return thousands_; }
  std::string do_grouping() const override { return grouping_; }

 private:
  char decimal_, thousands_;
  std::string grouping_;
};

TEST(PriceLabelSeparators, ComeFromTheLocale) {
  struct Case {
    const char* name;
    Punct* punct;  // owned by the locale made from it
    char decimal;
    char thousands;
    std::string grouping;
  };
  const Case cases[] = {
      {"german", new Punct(',', '.', "\3"), ',', '.', "\3"},
      {"no grouping falls back to point and comma", new Punct(',', ' ', ""), '.', ',', "\3"},
      {"a multibyte separator becomes a space", new Punct(',', '\xe2', "\3"), ',', ' ', "\3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PriceSeparators s = PriceSeparatorsOf(std::locale(std::locale::classic(), c.punct));
    EXPECT_EQ(s.decimal, c.decimal);
    EXPECT_EQ(s.thousands, c.thousands);
    EXPECT_EQ(s.grouping, c.grouping);
  }
  // "C" groups nothing: the labels still group by three.
  EXPECT_EQ(PriceLabel(1234567, PriceSeparatorsOf(std::locale::classic())), "1,234.6k");
}

}  // namespace
