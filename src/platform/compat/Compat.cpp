#include "platform/compat/Compat.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

template <typename T>
T ParseC(const char* text, char** end);
template <>
double ParseC<double>(const char* text, char** end) { return std::strtod(text, end); }
template <>
float ParseC<float>(const char* text, char** end) { return std::strtof(text, end); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod reads more than from_chars does: leading space, '+', hexadecimal. Those are
// cut off before it sees the text, the rest is the same grammar.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  const std::from_chars_result invalid{first, std::errc::invalid_argument};
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last) return invalid;
  const char c = *p;
  if (!IsDigit(c) && c != '.' && c != 'i' && c != 'I' && c != 'n' && c != 'N') return invalid;
  // "0x1p3" is the number 0 followed by "x1p3" in the general format.
  const bool hex = c == '0' && last - p >= 2 && (p[1] == 'x' || p[1] == 'X');
  const std::string text(first, hex ? p + 1 : last);  // strtod needs the terminating NUL

  char* end = nullptr;
  errno = 0;
  const T parsed = ParseC<T>(text.c_str(), &end);
  const bool range = errno == ERANGE;
  if (end == text.c_str()) return invalid;
  const char* ptr = first + (end - text.c_str());
  // strtod also flags a subnormal result, which from_chars returns as it is.
  if (range && (parsed == 0 || std::isinf(parsed))) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

// fmt's "{}" writes the shortest digits that read back as the value, in fixed or
// exponent form; they are laid out again in fixed form.
template <typename T>
std::string Fixed(T value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const std::string shortest = fmt::format("{}", value);
  std::string_view text = shortest;
  std::string out;
  if (!text.empty() && text[0] == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());

  // value = 0.digits x 10^point
  std::string digits;
  int point = 0;
  bool seenPoint = false;
  for (const char c : mantissa) {
    if (c == '.') {
      seenPoint = true;
    } else {
      digits += c;
      if (!seenPoint) ++point;
    }
  }
  point += exponent;
  const size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return out + "0";
  digits.erase(0, lead);
  point -= static_cast<int>(lead);
  digits.erase(digits.find_last_not_of('0') + 1);

  const int count = static_cast<int>(digits.size());
  // A whole number is written with all its digits, as printf's "%.0f" does.
  if (point >= count) return out + fmt::format("{:.0f}", static_cast<double>(std::fabs(value)));
  if (point <= 0) return out + "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  return out + digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return FromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return FromChars(first, last, value);
}

std::string ShortestFixed(double value) { return Fixed(value); }
std::string ShortestFixed(float value) { return Fixed(value); }

}  // namespace platform
