// The browser backend of the key names: SDL's names from the table, as scripts and
// recordings use them.
#include "platform/input/KeyNames.h"

#include "platform/input/KeyTable.h"

namespace platform {

KeyCode BackendKeyFromName(const std::string& name) { return TableKeyFromName(name); }

std::string BackendKeyName(KeyCode key) { return TableKeyName(key); }

}  // namespace platform
