#include "game/PriceLabel.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <locale>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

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
    {2000000100, "2,000,000.1k", "2.000.000,1k"},        // a cake at level 100 000 000
    {53687091525, "53,687,091.5k", "53.687.091,5k"},     // the dearest cake at the last int level
    {64424509590, "64,424,509.6k", "64.424.509,6k"},
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << fmt::format("{} shows \"{}\" and \"{}\"", c.value, c.english, c.german);
}

class PriceLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PriceLabelTest, ShowsPlainNumbersThenThousands) {
  const PriceSeparators english;
  const PriceSeparators german{',', '.', "\3"};
  EXPECT_EQ(PriceLabel(GetParam().value, english), GetParam().english);
  EXPECT_EQ(PriceLabel(GetParam().value, german), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(PriceLabel, PriceLabelTest, ::testing::ValuesIn(kLabels));

// However large the amount (any money a save can hold is a finite float), the
// label is digit groups, one decimal and "k": past 2^53 tenths a double has no
// digit to spare, and the decimal must not turn into the rounding error.
TEST(PriceLabelFormat, HugeAmountsShowGroupsOneDecimalAndK) {
  const std::regex shape(R"(\$[0-9]{1,3}(,[0-9]{3})*\.[0-9]k)");
  std::vector<double> amounts = {7.355083e20f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<double>::max()};
  for (double mantissa : {1.0, 1.234567, 3.3333333, 7.77}) {
    for (double amount = 1e3 * mantissa; amount < 3e38; amount *= 10) amounts.push_back(amount);
  }
  for (double amount : amounts) {
    const std::string label = PriceLabel(amount, PriceSeparators{}, "$");
    EXPECT_TRUE(std::regex_match(label, shape)) << amount << " shows " << label;
  }
}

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
