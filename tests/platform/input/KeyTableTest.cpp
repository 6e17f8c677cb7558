#include "platform/input/KeyTable.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

using platform::KeyCode;
using platform::TableKeyFromName;
using platform::TableKeyName;

// Every name the table gives is SDL's for the same key, both ways.
void ExpectAsSdl(KeyCode code) {
  const std::string name = TableKeyName(code);
  if (name.empty()) return;
  EXPECT_EQ(name, SDL_GetKeyName(static_cast<SDL_Keycode>(code))) << "key " << code;
  EXPECT_EQ(TableKeyFromName(name), SDL_GetKeyFromName(name.c_str())) << name;
}

TEST(KeyTable, NamesAndCodesAreSdls) {
  for (KeyCode c = 1; c < 0x3000; ++c) ExpectAsSdl(c);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) ExpectAsSdl(scancode | (1 << 30));
  // Names as SDL reads them, in any case; SDL's names of all its keys.
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (name.empty() || TableKeyFromName(name) == 0) continue;
    EXPECT_EQ(TableKeyFromName(name), SDL_GetKeyFromName(name.c_str())) << name;
  }
}

struct NameCase {
  const char* name;
  KeyCode code;  // 0: no key
};

// The keys the game and its debug mode read, and how names are read.
const NameCase kNames[] = {
    {"E", 'e'}, {"e", 'e'}, {"J", 'j'}, {"Space", ' '}, {"space", ' '}, {"Return", '\r'},
    {"Backspace", '\b'}, {"Escape", 27}, {"Left", 80 | (1 << 30)}, {"LEFT SHIFT", 225 | (1 << 30)},
    {"1", '1'}, {",", ','}, {"\xC3\xA9", 0xE9}, {"\xE2\x82\xAC", 0x20AC},
    {"", 0}, {"Spacebar", 0}, {"EE", 0}, {"\xC3", 0}, {"\xC3\xA9x", 0},
};

TEST(KeyTable, ReadsNamesAsSdlDoes) {
  for (const NameCase& c : kNames) {
    EXPECT_EQ(TableKeyFromName(c.name), c.code) << c.name;
    EXPECT_EQ(TableKeyFromName(c.name), SDL_GetKeyFromName(c.name)) << c.name;
  }
}

TEST(KeyTable, KeysWithoutNamesHaveNone) {
  for (const KeyCode code : {0, 1, 31, 1 << 30, (1 << 30) | 500})
    EXPECT_EQ(TableKeyName(code), "") << code;
}

}  // namespace
