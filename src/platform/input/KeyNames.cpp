// The native backend of the key names: SDL's own.
#include "platform/input/KeyNames.h"

#include <SDL.h>

namespace platform {

KeyCode BackendKeyFromName(const std::string& name) {
  const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  return k == SDLK_UNKNOWN ? 0 : static_cast<KeyCode>(k);
}

std::string BackendKeyName(KeyCode key) {
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(key));
  return name ? name : "";
}

}  // namespace platform
