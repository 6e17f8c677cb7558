#pragma once
// TexturePixels: a picture in memory, RGBA8, rows from the top down.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct TexturePixels {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<uint8_t> rgba;  // width × height × 4 bytes, straight (not premultiplied) alpha

  bool valid() const {
    return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

}  // namespace platform
