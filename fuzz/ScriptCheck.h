#pragma once
// ScriptCheck: a script's text of arbitrary bytes through the script reader, and what
// must hold whatever it says. The fuzzer and the regression tests share it.
#include <string>
#include <string_view>

namespace fuzz {

// Parses `text` as a script file. A refused script must name the line in one printable
// line; an accepted one must hold only events a run can play: in time order (file
// order within a time), at finite times from 0, points and drags on the screen.
// Returns what went wrong, or empty.
std::string CheckScript(std::string_view text);

}  // namespace fuzz
