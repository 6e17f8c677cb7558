#pragma once
// Plot: the soak's minute log drawn as a picture: one small panel per column, two
// side by side, each a line over a grid of game hours scaled from zero to its own
// largest value, titled with its name, its last value and that top, in a small
// bitmap font.
#include "soak/MinuteRow.h"

#include "platform/render/TexturePixels.h"

#include <string>
#include <vector>

namespace soak {

class Plot {
 public:
  static constexpr int kWidth = 960;   // pixels
  static constexpr int kHeight = 760;

  // The picture of `rows` (any number, none included: an empty grid).
  static platform::TexturePixels Draw(const std::vector<MinuteRow>& rows);
  // Draws and writes it as a PNG; false with the reason in `error`.
  static bool Write(const std::string& path, const std::vector<MinuteRow>& rows, std::string* error);
};

}  // namespace soak
