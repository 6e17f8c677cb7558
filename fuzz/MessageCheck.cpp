/*
 * Tests a message's size first, then its bytes, and returns the first fault found as text.
 */
#include "MessageCheck.h"

#include <fmt/format.h>

namespace fuzz {

std::string CheckMessage(const std::string& message) {
  if (message.empty() || message.size() > kLongestMessage) return fmt::format("a message of {} bytes", message.size());
  // Unsigned, so bytes from 0x80 up, as in UTF-8, do not compare as negative and pass.
  for (unsigned char c : message)
    if (c < 0x20 || c == 0x7F) return fmt::format("the message holds the byte {:#04x}: {}", c, message);
  return {};
}

}  // namespace fuzz
