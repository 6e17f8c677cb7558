#pragma once
// WindowIcon: the game's icon for its window, built into the program from the
// committed picture (dist/icons/128.png) so that a window shows it whether the
// game is installed or run from its build folder.
#include "platform/render/TexturePixels.h"

#include <string>

namespace content {

constexpr int kWindowIconSize = 128;  // pixels per side

// The icon as RGBA8, straight alpha; an invalid picture (with the reason in
// `error`) when the bytes built in cannot be decoded.
platform::TexturePixels WindowIcon(std::string* error);

}  // namespace content
