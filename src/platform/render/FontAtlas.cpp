/*
 * Bakes each size in kBakedSizes, regular and bold, into one ImGui atlas, then turns that atlas
 * into a GL texture. Build comes first and needs no GL; Upload reads the baked pixels and can be
 * repeated; Pick hands out the font pointers Build stored, which die when Build clears the atlas
 * again.
 */
#include "platform/render/FontAtlas.h"

#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"

#include <imgui.h>

#include <cstdint>
#include <filesystem>

namespace platform {

namespace {

// Big glyphs need no sideways oversampling; small ones look crisper with it.
constexpr float kOversampleBelow = 30.0f;  // pixels

bool Readable(const char* path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Defined here, as is the destructor, because the unique_ptr needs the whole ImFontAtlas type,
// which the header only declares.
FontAtlas::FontAtlas() : atlas_(std::make_unique<ImFontAtlas>()) {}

FontAtlas::~FontAtlas() { Release(); }

bool FontAtlas::Build() {
  atlas_->Clear();
  // Both files or neither: one missing file sends both weights to the built-in font.
  dejaVu_ = Readable(kRegularPath) && Readable(kBoldPath);
  for (size_t i = 0; i < kBakedSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = kBakedSizes[i] < kOversampleBelow ? 2 : 1;
    config.OversampleV = 1;
    if (dejaVu_) {
      regular_[i] = atlas_->AddFontFromFileTTF(kRegularPath, kBakedSizes[i], &config);
      bold_[i] = atlas_->AddFontFromFileTTF(kBoldPath, kBakedSizes[i], &config);
    } else {
      config.SizePixels = kBakedSizes[i];
      regular_[i] = bold_[i] = atlas_->AddFontDefault(&config);
    }
    if (!regular_[i] || !bold_[i]) return false;
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels is what rasterises the fonts added above.
  atlas_->GetTexDataAsAlpha8(&pixels, &w, &h);
  return pixels != nullptr;
}

void FontAtlas::Upload() {
  // White with the glyph's coverage as alpha, like any tinted picture. Four bytes a
  // pixel rather than one read through a swizzle, which WebGL2 does not have.
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
  if (!pixels) return;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
}

void FontAtlas::Release() {
  if (texture_ && GlProgram::HasCurrentContext()) glDeleteTextures(1, &texture_);
  texture_ = 0;
}

ImFont* FontAtlas::Pick(float pixelSize, bool bold) const {
  const auto& fonts = bold ? bold_ : regular_;
  // Relies on the sizes rising. Text may be enlarged by about a tenth: 24 pixels needs 21.6 and
  // takes the 22 font, 25 needs 22.5 and takes 44; 100 needs 90, finds none and gets 88.
  for (size_t i = 0; i < kBakedSizes.size(); ++i)
    if (kBakedSizes[i] >= pixelSize * 0.9f) return fonts[i];
  return fonts.back();
}

}  // namespace platform
