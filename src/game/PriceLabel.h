#pragma once
// PriceLabel: the text of every price and money label of the game.
//
// Below 1000 the number itself ("999", "12.5"); from 1000 on thousands with one
// decimal and a "k" ("1.3k", "1,234.6k"), rounded half away from zero. The
// separators follow the player's locale.
#include <locale>
#include <string>
#include <string_view>

// Separators of a number: decimal point, thousands separator and the sizes of the
// digit groups from the right, as std::numpunct::grouping gives them.
struct PriceSeparators {
  char decimal = '.';
  char thousands = ',';
  std::string grouping = "\3";
};

// The label of `value` (money), after `prefix`, with the player's separators.
std::string PriceLabel(double value, std::string_view prefix = "");
// The same with explicit separators.
std::string PriceLabel(double value, const PriceSeparators& separators, std::string_view prefix = "");

// The separators of `locale`; point, comma and groups of three when it groups no digits.
PriceSeparators PriceSeparatorsOf(const std::locale& locale);
// The separators of the environment's locale, read once; those of "C" when it is invalid.
const PriceSeparators& UserPriceSeparators();
