/*
 * Checks writing a floating-point number as plain decimal text and reading one back. Tables of
 * hand-written cases run on every platform; a second layer, compiled only where the standard
 * library can convert floating-point numbers itself, compares both functions with it over many
 * generated values. The parse tables feed both layers, so a row added there is also compared with
 * the library. The random generators have fixed seeds, so a failing value turns up again on the
 * next run.
 */
#include "platform/compat/Compat.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::FloatFromChars;
using platform::ShortestFixed;

constexpr double kInf = std::numeric_limits<double>::infinity();

// --- ShortestFixed --------------------------------------------------------------------

struct FixedCase {
  // Holds float cases too: a float converts to double exactly, so casting it back gives the same
  // float.
  double value;
  bool asFloat;  // written as the float it is
  const char* text;
};

// The same number can need different text by type: 0.1f is "0.1" among floats, but as a double it
// must be told apart from its closer neighbours and takes 17 digits. Large whole numbers show the
// value actually stored, so 1e23 comes out as the double just below it.
const FixedCase kFixed[] = {
    {0, false, "0"},
    {-0.0, false, "-0"},
    {7, false, "7"},
    {999, false, "999"},
    {12.5, false, "12.5"},
    {0.1, false, "0.1"},
    {0.1f, true, "0.1"},
    {0.1f, false, "0.10000000149011612"},
    {4.4f, true, "4.4"},
    {999.9f, true, "999.9"},
    {0.00001, false, "0.00001"},
    {2.5e-7, false, "0.00000025"},
    {1e-7f, true, "0.0000001"},
    {123.456, false, "123.456"},
    {-3.75, false, "-3.75"},
    {1e22, false, "10000000000000000000000"},
    {1e23, false, "99999999999999991611392"},
    {1e30f, true, "1000000015047466219876688855040"},
    {123456789012345678.0, false, "123456789012345680"},
    {1.5e17, false, "150000000000000000"},
    {kInf, false, "inf"},
    {-kInf, false, "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), false, "nan"},
};

TEST(ShortestFixed, WritesTheFewestDigitsWithoutExponent) {
  for (const FixedCase& c : kFixed) {
    // The cast selects the float overload. Comparing text also lets the nan row work, since NaN is
    // unequal to itself.
    const std::string text = c.asFloat ? ShortestFixed(static_cast<float>(c.value)) : ShortestFixed(c.value);
    EXPECT_EQ(text, c.text) << c.value << (c.asFloat ? " as a float" : "");
  }
}

// The smallest double is about 4.9e-324 and the smallest float about 1.4e-45. One digit is enough
// to tell either from its neighbours, so they read 5e-324 and 1e-45 written out in full.
TEST(ShortestFixed, SmallestSubnormalsKeepEveryZero) {
  const std::string d = ShortestFixed(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(d, "0." + std::string(323, '0') + "5");
  const std::string f = ShortestFixed(std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(f, "0." + std::string(44, '0') + "1");
}

// Where the standard library has floating-point to_chars and from_chars (libstdc++),
// the replacements are checked against it over many values.
#if defined(__cpp_lib_to_chars)

template <typename T>
std::string StdFixed(T value) {
  // Ample room: the largest double has 309 digits and the smallest subnormal takes 326 characters.
  // to_chars adds no NUL, so the string is cut at r.ptr.
  char text[2048];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, r.ptr);
}

// Money amounts below a thousand as the game keeps them (floats, and the doubles they
// become in sums), every binary exponent of both types, and random bit patterns.
template <typename T, typename Bits>
std::vector<T> Samples(std::mt19937_64& random) {
  std::vector<T> values;
  std::uniform_real_distribution<double> money(0, 1000);
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<T>(money(random)));
  for (int cents = 0; cents < 100000; cents += 7) values.push_back(static_cast<T>(cents / 100.0));
  // The lowest exponent gives the smallest subnormal, -1021 - 53 = -1074 for double and -125 - 24
  // = -149 for float. The highest is one past the largest finite power of two, so infinity is
  // sampled as well.
  for (int e = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
       e <= std::numeric_limits<T>::max_exponent; ++e) {
    // 1.0 gives exact powers of two, where the gap to the next lower value is half the gap to the
    // next higher one, a special case for finding the shortest digits.
    for (const double m : {1.0, 1.1, 1.5, 1.9999}) values.push_back(static_cast<T>(std::ldexp(m, e)));
  }
  std::uniform_int_distribution<Bits> bits;
  for (int i = 0; i < 20000; ++i) {
    // Bits must be as wide as T for the cast. Equally likely patterns spread the values over all
    // exponents, which the money range does not.
    const T value = std::bit_cast<T>(bits(random));
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

// Both loops draw from one generator, so changing the first changes the floats of the second.
// ASSERT stops at the first mismatch instead of printing thousands.
TEST(ShortestFixed, SameTextAsTheStandardLibrary) {
  std::mt19937_64 random(7);
  for (const double v : Samples<double, uint64_t>(random)) ASSERT_EQ(ShortestFixed(v), StdFixed(v)) << v;
  for (const float v : Samples<float, uint32_t>(random)) ASSERT_EQ(ShortestFixed(v), StdFixed(v)) << v;
}

#endif

// --- FloatFromChars -------------------------------------------------------------------

struct ParseCase {
  const char* text;
  std::errc error;
  // Checked on errors too: text that is no number leaves the pointer at the start, while a number
  // out of range is passed over whole, 5 characters for "1e400".
  int used;         // characters read
  double value;     // what a double reads, when it reads one (error ok)
};

// The rules differ from strtod: no leading blanks, no plus sign and no hex prefix, so "0x10" reads
// the 0 and stops at the x.
const ParseCase kParses[] = {
    {"5", std::errc(), 1, 5},
    {"5.5", std::errc(), 3, 5.5},
    {"-0.25", std::errc(), 5, -0.25},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5},
    {"1e3", std::errc(), 3, 1000},
    {"1E-2", std::errc(), 4, 0.01},
    {"1e", std::errc(), 1, 1},          // an exponent without digits is not read
    {"2e+", std::errc(), 1, 2},
    {"12abc", std::errc(), 2, 12},
    {"0x10", std::errc(), 1, 0},        // no hex in the general format
    {"-0X1p3", std::errc(), 2, -0.0},
    {"inf", std::errc(), 3, kInf},
    {"-Infinity", std::errc(), 9, -kInf},
    {"1e-310", std::errc(), 6, 1e-310},  // a subnormal reads as itself
    {"", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"-+1", std::errc::invalid_argument, 0, 0},
    {"e5", std::errc::invalid_argument, 0, 0},
    {"1e400", std::errc::result_out_of_range, 5, 0},
    {"-1e400", std::errc::result_out_of_range, 6, 0},
    {"1e-400", std::errc::result_out_of_range, 6, 0},
};

TEST(FloatFromChars, ReadsWhatFromCharsReads) {
  for (const ParseCase& c : kParses) {
    // A value that no row expects, to show whether a failed read wrote anything.
    double value = 42;
    const char* end = c.text + std::strlen(c.text);
    const std::from_chars_result r = FloatFromChars(c.text, end, value);
    EXPECT_EQ(r.ec, c.error) << c.text;
    EXPECT_EQ(r.ptr - c.text, c.used) << c.text;
    if (c.error == std::errc()) {
      EXPECT_EQ(value, c.value) << c.text;
      // Needed for "-0X1p3", which reads as -0: == does not tell -0 from 0.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(value, 42) << c.text << ": a failed read leaves the value";
    }
  }
}

TEST(FloatFromChars, NanAndTheTextAfterTheNumber) {
  const std::string text = "nan(1)x";
  double value = 0;
  const std::from_chars_result r = FloatFromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr - text.data(), 6);
  EXPECT_TRUE(std::isnan(value));

  // Only the characters in [first, last) are read, with no terminating NUL needed.
  const std::string digits = "12345";
  // The digits 345 follow directly in memory, so reading past last would give 12345. The next line
  // checks the value stored here.
  EXPECT_EQ(FloatFromChars(digits.data(), digits.data() + 2, value).ptr, digits.data() + 2);
  EXPECT_EQ(value, 12);
}

// The rows sit around the limits of float: 3.4e38 is just below the maximum, 1e-46 rounds to zero
// and is an error, while 0e-99 is a true zero and reads fine.
struct FloatRangeCase {
  const char* text;
  std::errc error;
  float value;
};

// A float overflows and underflows where a double does not.
const FloatRangeCase kFloatRanges[] = {
    {"3.4e38", std::errc(), 3.4e38f},
    {"1e39", std::errc::result_out_of_range, 0},
    {"1e-40", std::errc(), 1e-40f},  // subnormal
    {"1e-46", std::errc::result_out_of_range, 0},
    {"0.1", std::errc(), 0.1f},
    {"0e-99", std::errc(), 0},
};

TEST(FloatFromChars, FloatsHaveTheirOwnRange) {
  for (const FloatRangeCase& c : kFloatRanges) {
    float value = 42;
    const std::from_chars_result r = FloatFromChars(c.text, c.text + std::strlen(c.text), value);
    EXPECT_EQ(r.ec, c.error) << c.text;
    EXPECT_EQ(value, c.error == std::errc() ? c.value : 42.0f) << c.text;
  }
}

#if defined(__cpp_lib_to_chars)

// The exact value, so that -0 and 0 differ.
template <typename T>
auto Bits(T value) {
  // bit_cast demands equal sizes, so the branch that does not fit T must be discarded at compile
  // time.
  if constexpr (sizeof(T) == 8) {
    return std::bit_cast<uint64_t>(value);
  } else {
    return std::bit_cast<uint32_t>(value);
  }
}

// Both values start at 42, so they also match when both functions refuse the text and write
// nothing.
template <typename T>
void ExpectSameAsStd(const std::string& text) {
  T mine = 42;
  T theirs = 42;
  const char* first = text.data();
  const char* last = first + text.size();
  const std::from_chars_result a = FloatFromChars(first, last, mine);
  const std::from_chars_result b = std::from_chars(first, last, theirs);
  EXPECT_EQ(a.ec, b.ec) << text;
  EXPECT_EQ(a.ptr, b.ptr) << text;
  // NaN has many bit patterns, so for NaN only the error and the end position are compared.
  if (!std::isnan(theirs)) {
    EXPECT_EQ(Bits(mine), Bits(theirs)) << text;
  }
}

TEST(FloatFromChars, SameAsTheStandardLibrary) {
  std::vector<std::string> texts;
  for (const ParseCase& c : kParses) texts.emplace_back(c.text);
  for (const FloatRangeCase& c : kFloatRanges) texts.emplace_back(c.text);
  for (const char* t : {"nan", "-nan", "NAN(abc)", "infx", "in", "n", "00012.50", "1e+0010", "0.0000000001e10",
                        "4.4", "1.5 ", "1,5", "--1", "0x", "0", "-0", "9999999999999999999999999"})
    texts.emplace_back(t);
  std::mt19937_64 random(11);
  std::uniform_int_distribution<uint64_t> bits;
  for (int i = 0; i < 5000; ++i) {
    const double d = std::bit_cast<double>(bits(random));
    if (!std::isfinite(d)) continue;
    // Three spellings of one value: the shortest that reads back, one with more digits than a
    // double needs, and one rounded to three.
    texts.push_back(fmt::format("{}", d));
    texts.push_back(fmt::format("{:.17e}", d));
    texts.push_back(fmt::format("{:.3g}", d));
  }
  for (const std::string& t : texts) {
    // Most of the random doubles lie outside the range of float, so the second call mainly
    // exercises overflow and underflow.
    ExpectSameAsStd<double>(t);
    ExpectSameAsStd<float>(t);
  }
}

#endif

}  // namespace
