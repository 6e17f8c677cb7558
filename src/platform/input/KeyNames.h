#pragma once
// KeyNames: the names keys have in scripts and recordings, which are SDL's. The native
// backend asks SDL; the browser's has no SDL and reads KeyTable, which gives the same
// answers for the keys a game or a player types.
#include "platform/input/Input.h"

#include <string>

namespace platform {

// The key named `name` (SDL's name, any case), or 0 when the backend knows none.
KeyCode BackendKeyFromName(const std::string& name);
// The backend's name of `key`, or "" when it has none.
std::string BackendKeyName(KeyCode key);

}  // namespace platform
