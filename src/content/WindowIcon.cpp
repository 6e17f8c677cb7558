#include "content/WindowIcon.h"

#include "platform/render/PngFile.h"

#include <cstddef>

namespace content {

// Made by the build from the committed picture (cmake/EmbedFile.cmake).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

platform::TexturePixels WindowIcon(std::string* error) {
  auto pixels = platform::PngFile::Decode(kWindowIconPng, kWindowIconPngSize, error);
  return pixels ? std::move(*pixels) : platform::TexturePixels{};
}

}  // namespace content
