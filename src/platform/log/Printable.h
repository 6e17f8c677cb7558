#pragma once
// Printable: text from the command line or a script made safe to show in one line.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::log {

// Bytes of input shown before a value is cut: a path fits, a 10 MB argument does not.
constexpr size_t kPrintableBytes = 160;

// `text` with control bytes, DEL and NUL written as \n, \t, \r or \xHH and '\' as "\\";
// longer than kPrintableBytes it is cut at a UTF-8 character boundary and ends
// "... (N bytes)". Printable UTF-8 passes through unchanged.
std::string Printable(std::string_view text);

}  // namespace platform::log
