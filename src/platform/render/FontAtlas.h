#pragma once
// FontAtlas: DejaVu Sans, regular and bold, baked by Dear ImGui at a few pixel
// sizes into one texture, shared by the on-screen interface and the 3-D labels.
// Text is drawn with the nearest baked size at or above the size asked for and
// scaled down (the texture has mipmaps, so small text stays smooth).
// Without the font files (fonts-dejavu-core) it falls back to ImGui's own font.
#include <array>
#include <memory>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace platform {

class FontAtlas {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr std::array<float, 3> kBakedSizes{22.0f, 44.0f, 88.0f};  // pixels

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Bakes the glyphs (no GL needed). False when not even the fallback font could be made.
  bool Build();
  // Uploads the texture; needs a current GL context.
  void Upload();
  void Release();

  // The baked font to draw `pixelSize`-pixel text with.
  ImFont* Pick(float pixelSize, bool bold) const;
  bool usesDejaVu() const { return dejaVu_; }
  unsigned texture() const { return texture_; }
  ImFontAtlas& atlas() { return *atlas_; }
  const ImFontAtlas& atlas() const { return *atlas_; }

 private:
  std::unique_ptr<ImFontAtlas> atlas_;
  std::array<ImFont*, kBakedSizes.size()> regular_{};
  std::array<ImFont*, kBakedSizes.size()> bold_{};
  bool dejaVu_ = false;
  unsigned texture_ = 0;
};

}  // namespace platform
