#pragma once
// TextureLibrary: the pictures of one world by name — those the game adds,
// the built-in procedural ones ("White", "Disc", "Ring", "Glow", "Star",
// "Sparkle", "Coin", "RoundedSquare", made on first use), and pictures of
// object templates rendered for the interface. It holds pixels only, so a
// headless run can name and look up pictures; the renderer uploads them (and
// renders the template pictures) when a GL context exists.
// Reached as TextureLibrary::Of(world).
#include "platform/render/TexturePixels.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A picture of a template the renderer is asked to draw into a texture.
struct PictureRequest {
  std::string name;   // the texture name it is known by
  Template source;    // the template drawn
  int size = 0;       // pixels per side
  bool rendered = false;
};

class TextureLibrary {
 public:
  static constexpr int kMaxPictureSize = 1024;  // pixels per side

  static TextureLibrary& Of(World& world);

  // Adds or replaces a picture; invalid pixels are ignored.
  void Add(std::string name, TexturePixels pixels);
  // The pixels of a picture added or built in; null for an unknown name and for
  // rendered template pictures (they exist on the GPU only).
  const TexturePixels* Find(std::string_view name);
  // Whether the name is known: added, built in, or a requested template picture.
  bool Has(std::string_view name);
  // Grows whenever a picture is added or replaced, so the renderer knows to upload again.
  uint64_t revision() const { return revision_; }
  // The revision at which `name` was last added (0 for built-in pictures).
  uint64_t RevisionOf(std::string_view name) const;

  // Asks for a `size`-pixel picture of `source` (1..kMaxPictureSize, clamped) and
  // gives its texture name, "Picture/<template>/<size>"; asking again gives the
  // same name. The renderer draws it before the next frame it draws.
  std::string RequestPicture(const Template& source, int size);
  std::vector<PictureRequest>& pictures() { return pictures_; }

 private:
  struct Entry {
    TexturePixels pixels;
    uint64_t revision = 0;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<PictureRequest> pictures_;
  uint64_t revision_ = 0;
};

}  // namespace platform
