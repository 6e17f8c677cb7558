#pragma once
// Plot: the soak's minute log drawn as a picture: one coloured line per column on
// a grid of game hours, each line scaled to its own largest value, with a legend
// that names it and gives that value, in a small bitmap font.
#include "soak/MinuteRow.h"

#include "platform/render/TexturePixels.h"

#include <string>
#include <vector>

namespace soak {

class Plot {
 public:
  static constexpr int kWidth = 960;   // pixels
  static constexpr int kHeight = 540;

  // The picture of `rows` (any number, none included: an empty grid).
  static platform::TexturePixels Draw(const std::vector<MinuteRow>& rows);
  // Draws and writes it as a PNG; false with the reason in `error`.
  static bool Write(const std::string& path, const std::vector<MinuteRow>& rows, std::string* error);
};

}  // namespace soak
