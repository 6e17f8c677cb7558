/*
 * Turns a world's interface into one ImGui draw list without running ImGui windows. Paint resets
 * the list, asks ui::DrawList for the items and sends each visible one to the painter for its
 * graphic type, in the order given, so later items cover earlier ones. Text goes through
 * PaintLines, which wraps and aligns it, while input fields place their single line and caret
 * themselves. The list stays valid for reading through drawList until the next Paint rebuilds it.
 */
#include "platform/render/UiPainter.h"

#include "platform/render/FontAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr float kCircleMaxError = 0.3f;   // pixels: how far a rounded corner's segments stray from the arc
constexpr float kCurveTolerance = 1.25f;  // pixels
constexpr float kAxisEpsilon = 0.01f;     // pixels: corners this close count as lined up
constexpr float kCaretWidthEm = 0.07f;    // of the font size, at least one pixel and a half
constexpr float kMinCaretWidth = 1.5f;    // pixels

ImU32 ToU32(glm::vec4 c) {
  // Clamping keeps a channel within its eight bits; a larger value would spill into its
  // neighbours. 0.5 becomes 128.
  c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
  auto byte = [](float v) { return static_cast<ImU32>(std::lround(v * 255.0f)); };
  return IM_COL32(byte(c.x), byte(c.y), byte(c.z), byte(c.w));
}

// Widened to pointer size first, since the id type is a pointer and the GL name a smaller integer.
ImTextureID ToTextureId(unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)); }

ImVec2 V(glm::vec2 p) { return ImVec2(p.x, p.y); }

// True when the rectangle is neither turned nor sheared on screen.
bool AxisAligned(const std::array<glm::vec2, 4>& c) {
  // Corners run lower-left, upper-left, upper-right, lower-right, so sides 0-1 and 2-3 must be
  // vertical and the other two horizontal. A quarter turn fails this test as well.
  return std::fabs(c[0].x - c[1].x) < kAxisEpsilon && std::fabs(c[1].y - c[2].y) < kAxisEpsilon &&
         std::fabs(c[2].x - c[3].x) < kAxisEpsilon && std::fabs(c[3].y - c[0].y) < kAxisEpsilon;
}

void Bounds(const std::array<glm::vec2, 4>& c, glm::vec2& lo, glm::vec2& hi) {
  lo = hi = c[0];
  for (glm::vec2 p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

// The list keeps a pointer to the shared data, so shared is declared first and destroyed last.
struct UiPainter::Lists {
  ImDrawListSharedData shared;
  ImDrawList list{&shared};
};

UiPainter::UiPainter(FontAtlas& fonts) : fonts_(fonts), lists_(std::make_unique<Lists>()), list_(lists_->list) {
  ImDrawListSharedData& shared_ = lists_->shared;
  shared_.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
  shared_.SetCircleTessellationMaxError(kCircleMaxError);
  shared_.CurveTessellationTol = kCurveTolerance;
}

// Defaulted here because deleting Lists needs its full definition.
UiPainter::~UiPainter() = default;

const ImDrawList& UiPainter::drawList() const { return list_; }

void UiPainter::Paint(World& world, glm::vec2 screen, TextureLibrary& library, TextureCache& textures) {
  ImDrawListSharedData& shared_ = lists_->shared;
  const ImFontAtlas& atlas = fonts_.atlas();
  shared_.Font = fonts_.Pick(FontAtlas::kBakedSizes.front(), false);
  shared_.FontSize = FontAtlas::kBakedSizes.front();
  shared_.TexUvWhitePixel = atlas.TexUvWhitePixel;
  shared_.TexUvLines = atlas.TexUvLines;
  // PushClipRectFullScreen reads this rectangle, so it has to be set before that call.
  shared_.ClipRectFullscreen = ImVec4(0, 0, screen.x, screen.y);
  list_._ResetForNewFrame();
  list_.PushClipRectFullScreen();
  // The atlas is the base texture: text takes its glyphs from it and flat fills its white pixel.
  list_.PushTextureID(atlas.TexID);

  ui::DrawList(world, items_);
  const float time = world.time();
  for (const ui::DrawItem& item : items_) {
    if (item.alpha <= 0.0f) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic))
      PaintImage(item, *image, library, textures);
    else if (const auto* field = dynamic_cast<const InputField*>(item.graphic))
      PaintField(item, *field, time);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
      PaintText(item, *text);
  }
  // Drops the trailing draw command if nothing was added to it.
  list_._PopUnusedDrawCmd();
}

void UiPainter::PaintImage(const ui::DrawItem& item, const Image& image, TextureLibrary& library,
                           TextureCache& textures) {
  glm::vec4 color = image.color;
  color.w *= item.alpha;
  if (const Button* button = image.gameObject().GetComponent<Button>(); button && !button->IsInteractable())
    color *= kDisabledTint;
  // Tested after the item's alpha and the disabled tint, so their combined result decides.
  if (color.w <= 0.0f) return;
  const ImU32 col = ToU32(color);
  // Both an empty sprite and a name that yields no texture give 0, which selects the flat-colour
  // drawing below.
  const unsigned texture = image.sprite.empty() ? 0 : textures.Get(library, image.sprite);

  // Corners as drawn: upper-left, upper-right, lower-right, lower-left, with their uvs.
  glm::vec2 p[4] = {item.corners[1], item.corners[2], item.corners[3], item.corners[0]};
  glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (image.type == Image::Type::Filled) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      // Grows from the left edge: the right corners move in.
      p[1] = glm::mix(p[0], p[1], f);
      // With the left edge at 100, the right at 300 and f = 0.25, the right corners land at 150.
      p[2] = glm::mix(p[3], p[2], f);
      // The uvs shrink by the same share, so the picture is cut off rather than squeezed.
      uv[1].x = uv[2].x = f;
    } else {
      // Grows from the bottom edge: the top corners move down.
      p[0] = glm::mix(p[3], p[0], f);
      p[1] = glm::mix(p[2], p[1], f);
      // v runs downwards, so f = 0.25 shows the rows from 0.75 to 1.
      uv[0].y = uv[1].y = 1.0f - f;
    }
  }

  // Puts the corners back into the item's order, lower-left first, as AxisAligned expects.
  const std::array<glm::vec2, 4> drawn{p[3], p[0], p[1], p[2]};
  if (!AxisAligned(drawn)) {
    // Turned controls lose their rounding; they are rare and short-lived (tweens).
    if (texture)
      list_.AddImageQuad(ToTextureId(texture), V(p[0]), V(p[1]), V(p[2]), V(p[3]), V(uv[0]), V(uv[1]), V(uv[2]),
                         V(uv[3]), col);
    else
      list_.AddQuadFilled(V(p[0]), V(p[1]), V(p[2]), V(p[3]), col);
    return;
  }
  glm::vec2 lo, hi;
  Bounds(drawn, lo, hi);
  if (hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) return;
  // The full rectangle's rounding, as far as the filled part has room for it.
  glm::vec2 fullLo, fullHi;
  Bounds(item.corners, fullLo, fullHi);
  float radius = image.cornerRadius * item.pixelsPerUnit;
  radius = std::min({radius, (fullHi.x - fullLo.x) * 0.5f, (fullHi.y - fullLo.y) * 0.5f});
  // A 200 by 40 pixel control limits a radius of 30 to 20; filled to a width of 10, it is limited
  // further to 5.
  radius = std::min({radius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
  const ImDrawFlags corners = radius > 0.0f ? ImDrawFlags_RoundCornersAll : ImDrawFlags_RoundCornersNone;
  // Which uv belongs to the top-left corner depends on whether the control is mirrored.
  glm::vec2 uvLo = uv[0], uvHi = uv[2];
  // Bounds sorts the corners and so loses any mirroring; swapping the uvs brings it back.
  if (p[0].x > p[1].x) std::swap(uvLo.x, uvHi.x);
  if (p[0].y > p[3].y) std::swap(uvLo.y, uvHi.y);
  if (texture)
    list_.AddImageRounded(ToTextureId(texture), V(lo), V(hi), V(uvLo), V(uvHi), col, radius, corners);
  else
    list_.AddRectFilled(V(lo), V(hi), col, radius, corners);
}

void UiPainter::PaintText(const ui::DrawItem& item, const Text& text) {
  const float size = text.fontSize * item.pixelsPerUnit;
  glm::vec4 color = text.color;
  color.w *= item.alpha;
  if (size < 1.0f || color.w <= 0.0f || text.text.empty()) return;
  glm::vec2 lo, hi;
  Bounds(item.corners, lo, hi);
  ImFont* font = fonts_.Pick(size, text.bold);
  PaintLines(text.text.data(), text.text.data() + text.text.size(), font, size, lo, hi, text.alignment, ToU32(color));
}

// Walks the lines twice with the same splitter: once to count them, because vertical alignment
// needs the total height, and once to draw.
void UiPainter::PaintLines(const char* begin, const char* end, ImFont* font, float size, glm::vec2 boxMin,
                           glm::vec2 boxMax, TextAnchor alignment, uint32_t color) {
  const float scale = size / font->FontSize;
  const float wrapWidth = boxMax.x - boxMin.x;
  // Calls `draw` with each line: the text up to a line break, wrapped at the box's width.
  auto forEachLine = [&](auto&& draw) {
    const char* s = begin;
    while (s < end) {
      const char* lineEnd = std::find(s, end, '\n');
      const char* wrap = lineEnd;
      if (wrapWidth > 0.0f) {
        wrap = font->CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth);
        if (wrap <= s) {
          // Not even one character fits: take one anyway, or nothing would ever be drawn.
          unsigned int c = 0;
          // Steps over a whole UTF-8 character, and by at least one byte so the loop always
          // advances.
          wrap = s + std::max(1, ImTextCharFromUtf8(&c, s, lineEnd));
        }
      }
      // Spaces at the end of a line are left out, so they do not shift centred or right-aligned
      // text.
      const char* shown = wrap;
      while (shown > s && shown[-1] == ' ') --shown;
      draw(s, shown);
      s = wrap;
      // A blank line between two breaks still takes a row, but a single break at the end of the
      // text adds none.
      if (s == lineEnd) {
        if (s < end) ++s;  // past the line break
      } else {
        while (s < lineEnd && *s == ' ') ++s;  // a wrapped line starts at its next word
      }
    }
  };
  int lines = 0;
  forEachLine([&](const char*, const char*) { ++lines; });
  const float height = static_cast<float>(lines) * size;
  // The alignment value counts row by row: 5 gives row 1 and column 2, the middle right.
  const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  // Three lines of size 20 in a box from 0 to 100 are 60 high, so middle alignment starts at 20.
  float y = row == 0 ? boxMin.y : row == 1 ? (boxMin.y + boxMax.y - height) * 0.5f : boxMax.y - height;
  forEachLine([&](const char* s, const char* e) {
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
    float x = column == 0 ? boxMin.x : column == 1 ? (boxMin.x + boxMax.x - width) * 0.5f : boxMax.x - width;
    // Only the drawn position is rounded to whole pixels; y keeps its fraction, so rounding errors
    // do not add up over the lines.
    list_.AddText(font, size, ImVec2(std::round(x), std::round(y)), color, s, e);
    y += size;
  });
}

void UiPainter::PaintField(const ui::DrawItem& item, const InputField& field, float time) {
  const float size = field.fontSize * item.pixelsPerUnit;
  if (size < 1.0f) return;
  const bool empty = field.text().empty();
  glm::vec4 color = empty ? field.placeholderColor : field.color;
  color.w *= item.alpha;
  glm::vec2 lo, hi;
  Bounds(item.corners, lo, hi);
  const float pad = kFieldPaddingEm * size;
  const ImVec2 innerMin(lo.x + pad, lo.y), innerMax(hi.x - pad, hi.y);
  // A field no wider than its two paddings has no room for text or caret.
  if (innerMax.x <= innerMin.x) return;
  ImFont* font = fonts_.Pick(size, false);
  const std::string& shown = empty ? field.placeholder : field.text();
  const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, shown.data(), shown.data() + shown.size()).x;
  // A text longer than the field shows its end, where the typing happens.
  const float x = width > innerMax.x - innerMin.x ? innerMax.x - width : innerMin.x;
  const float y = (lo.y + hi.y - size) * 0.5f;
  // Narrows the current clip to the padded area, hiding the start of an overlong text; it must be
  // matched by the pop at the end.
  list_.PushClipRect(innerMin, innerMax, true);
  if (color.w > 0.0f && !shown.empty())
    list_.AddText(font, size, ImVec2(std::round(x), std::round(y)), ToU32(color), shown.data(),
                  shown.data() + shown.size());
  // The caret shows for the first half of each blink period. It follows world time, so it does not
  // restart when a field gains focus.
  const bool caretOn = std::fmod(time, 2.0f * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (field.isFocused() && caretOn) {
    glm::vec4 caret = field.color;
    caret.w *= item.alpha;
    // In an empty field the caret stands at the start, not after the placeholder, whose width is
    // what was measured.
    const float cx = std::round(empty ? innerMin.x : x + width);
    const float cw = std::max(kMinCaretWidth, size * kCaretWidthEm);
    list_.AddRectFilled(ImVec2(cx, y), ImVec2(cx + cw, y + size), ToU32(caret));
  }
  list_.PopClipRect();
}

}  // namespace platform
