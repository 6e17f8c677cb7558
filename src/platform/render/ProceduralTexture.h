#pragma once
// ProceduralTexture: the pictures the game needs without image files — soft
// discs, the countdown ring, stars and sparkles for effects, a coin. All are
// white or natural-coloured with soft (anti-aliased) edges, to be tinted by the
// material or sprite colour.
#include "platform/render/TexturePixels.h"

#include <string_view>

namespace platform {

class ProceduralTexture {
 public:
  static constexpr int kDefaultSize = 128;  // pixels per side

  static TexturePixels White();                          // 4×4 opaque white
  static TexturePixels Disc(int size = kDefaultSize);    // a filled circle with a soft edge
  // A ring whose inner radius is `innerFraction` (0..1) of the outer one.
  static TexturePixels Ring(float innerFraction = 0.62f, int size = kDefaultSize);
  static TexturePixels Glow(int size = kDefaultSize);    // a radial fall-off: smoke puffs, glows
  static TexturePixels Star(int size = kDefaultSize);    // a rounded five-pointed star
  static TexturePixels Sparkle(int size = kDefaultSize); // a four-pointed twinkle
  static TexturePixels Coin(int size = kDefaultSize);    // a gold coin with a rim and a shine
  // A white square with corners rounded by `radiusFraction` (0..0.5) of its side.
  static TexturePixels RoundedSquare(float radiusFraction = 0.2f, int size = kDefaultSize);

  // One of the pictures above by its library name; invalid pixels for another name.
  static TexturePixels ByName(std::string_view name);
};

}  // namespace platform
