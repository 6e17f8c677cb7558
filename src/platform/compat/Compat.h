#pragma once
// Compat: what one of the game's two toolchains lacks, in one place.
//
// The browser build compiles with clang 14 and libc++ 13, which have C++20's
// coroutines only as <experimental/coroutine>, no std::bit_cast, and no
// floating-point std::from_chars or std::to_chars. The code uses these instead, on both builds, so
// that both run the same code and write the same text.
#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// The compiler finds the coroutine traits in std::experimental by itself and warns at
// every coroutine that it will stop doing so, in a later version this build does not
// use. The types a coroutine names are brought into std under their C++20 names.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace platform {

// std::bit_cast: the same bits seen as another type of the same size.
template <typename To, typename From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// std::from_chars(first, last, value) for a float or double in the general format: the
// same characters accepted (no leading space or '+', "inf" and "nan" read, a hex
// prefix ends the number after its "0"), the same result, the same errors
// (invalid_argument, or result_out_of_range when the number overflows or underflows
// to 0, leaving `value` untouched). Reads with the C locale's decimal point, which the
// game never changes.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The text std::to_chars(first, last, value, std::chars_format::fixed) writes: the
// fewest digits that read back as `value`, never an exponent; a whole number is
// written exactly ("99999999999999991611392" for 1e23); "inf", "-inf", "nan".
std::string ShortestFixed(double value);
std::string ShortestFixed(float value);

}  // namespace platform
