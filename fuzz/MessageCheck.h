#pragma once
// MessageCheck: what every message the player reads about bad input must be.
#include <cstddef>
#include <string>

namespace fuzz {

// The longest message: two typed words cut to 160 bytes, each byte shown as at most four
// (\x01), and the text around them.
constexpr size_t kLongestMessage = 4096;

// One line, not empty and at most kLongestMessage bytes, with no raw control bytes
// (typed bytes are shown escaped). Returns what is wrong with `message`, or empty.
std::string CheckMessage(const std::string& message);

}  // namespace fuzz
