#pragma once
// UiPainter: turns the on-screen interface of a world (ui::DrawList) into one
// Dear ImGui draw list — images (tinted, rounded, filled in part), text (aligned
// in its rectangle, wrapped at its width), text fields with their caret — in the
// order the interface gives, group-fader alpha applied. The draw list is kept
// between frames, so painting does not allocate once it has grown.
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace platform {

class FontAtlas;
class Image;
class InputField;
class TextureCache;
class TextureLibrary;

class UiPainter {
 public:
  static constexpr float kCaretBlinkSeconds = 0.53f;  // on, then off, for as long each
  static constexpr float kFieldPaddingEm = 0.3f;      // text field's inner margin, in font sizes
  // A button that cannot be pressed shows its image dimmed and half transparent.
  static constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  explicit UiPainter(FontAtlas& fonts);
  ~UiPainter();

  // Paints the world's interface for a screen of `screen` pixels; the result is
  // drawList(). Needs the font atlas uploaded (its texture id is the list's default).
  void Paint(World& world, glm::vec2 screen, TextureLibrary& library, TextureCache& textures);
  const ImDrawList& drawList() const;
  size_t itemCount() const { return items_.size(); }

 private:
  void PaintImage(const ui::DrawItem& item, const Image& image, TextureLibrary& library, TextureCache& textures);
  void PaintText(const ui::DrawItem& item, const Text& text);
  void PaintField(const ui::DrawItem& item, const InputField& field, float time);
  // Lines of `text` laid out in `box` (pixels) at `alignment`, wrapped at its width.
  void PaintLines(const char* begin, const char* end, ImFont* font, float size, glm::vec2 boxMin, glm::vec2 boxMax,
                  TextAnchor alignment, uint32_t color);

  struct Lists;  // ImGui's draw list and what it shares, kept between frames

  FontAtlas& fonts_;
  std::unique_ptr<Lists> lists_;
  ImDrawList& list_;
  std::vector<ui::DrawItem> items_;
};

}  // namespace platform
