#pragma once
// KeyTable: SDL's key names and codes without SDL, for the backend that has none (the
// browser build). A key that types one character is named by it (upper case for a
// letter) and its code is that character's code point (lower case for a letter); the
// other keys are SDL's names in the table, with SDL's codes.
#include "platform/input/Input.h"

#include <string>
#include <string_view>

namespace platform {

// The key named `name`, in any case; 0 when it names none.
KeyCode TableKeyFromName(std::string_view name);
// The name of `key`; "" when it has none.
std::string TableKeyName(KeyCode key);

}  // namespace platform
