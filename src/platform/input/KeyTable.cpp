/*
 * Translates between key names and codes, working single-character keys out from UTF-8 and looking
 * the others up in one constant table. Name to code tries the single character first and the table
 * second. Code to name goes the other way round, so that listed characters such as Return and
 * Space get their words instead of a raw character.
 */
#include "platform/input/KeyTable.h"

#include <cstdint>

namespace platform {

namespace {

// SDL gives a key without a character the code of its position on the keyboard with this bit.
constexpr KeyCode kPositionBit = 1 << 30;
// F1, at position 58, becomes 1073741824 + 58 = 1073741882, far above the last Unicode code point,
// so position codes and character codes cannot collide.
constexpr KeyCode Position(int scancode) { return scancode | kPositionBit; }

struct NamedKey {
  const char* name;
  KeyCode code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Return", '\r'}, {"Escape", 27}, {"Backspace", '\b'}, {"Tab", '\t'}, {"Space", ' '}, {"Delete", 127},
    {"CapsLock", Position(57)},
    {"F1", Position(58)}, {"F2", Position(59)}, {"F3", Position(60)}, {"F4", Position(61)},
    {"F5", Position(62)}, {"F6", Position(63)}, {"F7", Position(64)}, {"F8", Position(65)},
    {"F9", Position(66)}, {"F10", Position(67)}, {"F11", Position(68)}, {"F12", Position(69)},
    {"PrintScreen", Position(70)}, {"ScrollLock", Position(71)}, {"Pause", Position(72)},
    {"Insert", Position(73)}, {"Home", Position(74)}, {"PageUp", Position(75)}, {"End", Position(77)},
    {"PageDown", Position(78)}, {"Right", Position(79)}, {"Left", Position(80)}, {"Down", Position(81)},
    {"Up", Position(82)}, {"Numlock", Position(83)},
    {"Keypad /", Position(84)}, {"Keypad *", Position(85)}, {"Keypad -", Position(86)},
    {"Keypad +", Position(87)}, {"Keypad Enter", Position(88)},
    {"Keypad 1", Position(89)}, {"Keypad 2", Position(90)}, {"Keypad 3", Position(91)},
    {"Keypad 4", Position(92)}, {"Keypad 5", Position(93)}, {"Keypad 6", Position(94)},
    {"Keypad 7", Position(95)}, {"Keypad 8", Position(96)}, {"Keypad 9", Position(97)},
    {"Keypad 0", Position(98)}, {"Keypad .", Position(99)},
    {"Left Ctrl", Position(224)}, {"Left Shift", Position(225)}, {"Left Alt", Position(226)},
    {"Left GUI", Position(227)}, {"Right Ctrl", Position(228)}, {"Right Shift", Position(229)},
    {"Right Alt", Position(230)}, {"Right GUI", Position(231)},
};

// Folds ASCII letters only, whatever the locale; bytes of longer UTF-8 characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The code point of `text` when it is exactly one UTF-8 character, else -1.
int32_t OneCharacter(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length; 0x80 to 0xBF gives 0, as a continuation byte cannot start a
  // character. For C3 A9 the length is 2, the mask 0x1F leaves 3, and 3 << 6 | 0x29 is 233.
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() != length) return -1;
  int32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return -1;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

std::string Utf8(int32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

}  // namespace

KeyCode TableKeyFromName(std::string_view name) {
  // Testing for above 0 turns away both the -1 of longer names and a lone NUL character. "A" and
  // "a" both give 97, the lower-case code that letter keys carry.
  if (const int32_t c = OneCharacter(name); c > 0) return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  for (const NamedKey& k : kNamedKeys)
    if (SameIgnoringCase(name, k.name)) return k.code;
  return 0;
}

std::string TableKeyName(KeyCode key) {
  for (const NamedKey& k : kNamedKeys)
    if (k.code == key) return k.name;
  if (key <= ' ' || key == 127 || (key & kPositionBit) || key > 0x10FFFF) return "";
  // Only ASCII letters are raised: 97 gives "A", which TableKeyFromName turns back into 97, while
  // 233 keeps its lower-case form.
  if (key >= 'a' && key <= 'z') return std::string(1, static_cast<char>(key - 'a' + 'A'));
  return Utf8(key);
}

}  // namespace platform
