#include "game/PriceLabel.h"

#include "platform/compat/Compat.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

// From this value on a label counts thousands.
constexpr double kThousand = 1000;

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Puts the thousands separator between the digit groups, counted from the right;
// the last group size repeats, and a size of 0 or CHAR_MAX ends the grouping.
std::string Grouped(std::string_view digits, const PriceSeparators& separators) {
  std::string reversed;
  size_t group = 0;
  int size = separators.grouping.empty() ? 0 : separators.grouping[0];
  int inGroup = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    if (size > 0 && size != CHAR_MAX && inGroup == size) {
      reversed += separators.thousands;
      inGroup = 0;
      if (group + 1 < separators.grouping.size()) size = separators.grouping[++group];
    }
    reversed += digits[i];
    ++inGroup;
  }
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

// The shortest fixed-point text that reads back as `value`. Money is a float in the
// game, so a value that is exactly a float is written as that float ("4.4", not
// "4.400000095367432"). Never uses an exponent.
std::string MoneyFixed(double value) {
  const float narrow = static_cast<float>(value);
  return static_cast<double>(narrow) == value ? platform::ShortestFixed(narrow) : platform::ShortestFixed(value);
}

}  // namespace

std::string PriceLabel(double value, std::string_view prefix) {
  return PriceLabel(value, UserPriceSeparators(), prefix);
}

std::string PriceLabel(double value, const PriceSeparators& separators, std::string_view prefix) {
  if (value == 0) value = 0;  // no "-0"
  std::string label(prefix);
  if (std::signbit(value) && !std::isnan(value)) label += '-';
  const double magnitude = std::fabs(value);

  std::string whole;
  std::string fraction;
  bool thousands = false;
  if (std::isfinite(magnitude) && magnitude >= kThousand) {
    // Tenths of a thousand; std::round goes half away from zero. The digit comes from
    // fmod, which is exact: subtracting the rounded whole part would leave a
    // difference of many digits once the tenths pass 2^53.
    const double tenths = std::round(magnitude / 100);
    whole = fmt::format("{:.0f}", std::floor(tenths / 10));
    fraction = fmt::format("{:.0f}", std::fmod(tenths, 10));
    thousands = true;
  } else {
    whole = MoneyFixed(magnitude);
    if (const size_t point = whole.find('.'); point != std::string::npos) {
      fraction = whole.substr(point + 1);
      whole.resize(point);
    }
  }

  label += Grouped(whole, separators);
  if (!fraction.empty()) {
    label += separators.decimal;
    label += fraction;
  }
  if (thousands) label += 'k';
  return label;
}

PriceSeparators PriceSeparatorsOf(const std::locale& locale) {
  const auto& punct = std::use_facet<std::numpunct<char>>(locale);
  PriceSeparators separators;
  const std::string grouping = punct.grouping();
  if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX) return separators;
  const char decimal = punct.decimal_point();
  const char thousands = punct.thousands_sep();
  // A separator outside ASCII (a narrow no-break space) arrives as a stray byte:
  // a plain space reads the same and every font has it.
  separators.thousands = IsAscii(thousands) ? thousands : ' ';
  separators.decimal = IsAscii(decimal) && decimal != separators.thousands ? decimal : '.';
  if (separators.decimal == separators.thousands) return PriceSeparators{};
  separators.grouping = grouping;
  return separators;
}

const PriceSeparators& UserPriceSeparators() {
  static const PriceSeparators separators = [] {
    try {
      return PriceSeparatorsOf(std::locale(""));
    } catch (const std::runtime_error&) {
      // LANG names a locale that is not installed.
      return PriceSeparatorsOf(std::locale::classic());
    }
  }();
  return separators;
}
