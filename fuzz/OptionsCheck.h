#pragma once
// OptionsCheck: a command line of arbitrary words through the option parser, and what
// must hold whatever it says. The fuzzer and the regression tests share it.
#include <string>
#include <string_view>

namespace fuzz {

// Splits `bytes` at NUL bytes into the words after the program's name and parses them.
// A refused line must be told in one printable line; an accepted one must hold only
// what a run can start with. Returns what went wrong, or empty.
std::string CheckOptions(std::string_view bytes);

}  // namespace fuzz
