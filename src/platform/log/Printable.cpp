/*
 * Escapes text byte by byte into one line, after settling how many input bytes to show, so escapes
 * that lengthen the output do not move the cut.
 */
#include "platform/log/Printable.h"

#include <fmt/format.h>

namespace platform::log {

namespace {

// A UTF-8 continuation byte: cutting before it would split a character.
bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string Printable(std::string_view text) {
  size_t shown = text.size();
  if (shown > kPrintableBytes) {
    // If byte 160 is the third of a three-byte character, shown steps back to 158 and the whole
    // character is dropped.
    shown = kPrintableBytes;
    while (shown > 0 && Continues(static_cast<unsigned char>(text[shown]))) --shown;
  }
  std::string out;
  out.reserve(shown + 16);
  for (size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7F)
          out += fmt::format("\\x{:02x}", c);
        else
          out += static_cast<char>(c);
    }
  }
  if (shown < text.size()) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

}  // namespace platform::log
