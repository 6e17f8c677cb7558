#pragma once
// PngFile: pictures to and from PNG files (libpng), RGBA8 rows from the top.
#include "platform/render/TexturePixels.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

class PngFile {
 public:
  // Writes `pixels` to `path`. False with the reason in `error`.
  static bool Write(const std::string& path, const TexturePixels& pixels, std::string* error);
  // Reads any PNG as RGBA8; nullopt with the reason in `error`.
  static std::optional<TexturePixels> Read(const std::string& path, std::string* error);
  // Decodes a PNG held in memory (`size` bytes at `data`, e.g. one built into the
  // program) as RGBA8; nullopt with the reason in `error`.
  static std::optional<TexturePixels> Decode(const unsigned char* data, size_t size, std::string* error);
};

}  // namespace platform
