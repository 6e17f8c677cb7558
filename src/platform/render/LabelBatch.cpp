/*
 * Builds text quads on the CPU and draws them together. A frame runs Clear, then Add for each
 * label, then Draw; Draw leaves the vertices in place, so without Clear they would be drawn again.
 * Add lays a label out nine times, eight shifted outline copies and then the text, and quads are
 * drawn in the order added, so the text covers its outline and later labels cover earlier ones.
 * The index buffer holds a fixed pattern that is kept between frames.
 */
#include "platform/render/LabelBatch.h"

#include "platform/render/FontAtlas.h"
#include "platform/render/Gl.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/VertexLayout.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {

constexpr size_t kFirstQuadCapacity = 1024;
// The eight directions of the outline copies.
constexpr glm::vec2 kOutlineDirections[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                             {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f},
                                             {-0.7071f, -0.7071f}};

// Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Luminance(const glm::vec4& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

}  // namespace

LabelBatch::~LabelBatch() { Release(); }

bool LabelBatch::Init(std::string* error) {
  if (!program_.Build(shaders::kTextVertex, shaders::kTextFragment, "", error)) return false;
  viewProj_ = program_.Uniform("u_viewProj");
  program_.Use();
  program_.SetSampler("u_texture", 0);
  CreateVertexArray(vao_, vbo_, ibo_, sizeof(Vertex),
                    {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                     {1, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
                     {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)}});
  glBindVertexArray(0);
  vertices_.reserve(kFirstQuadCapacity * 4);
  return true;
}

// Zeroing quadCapacity_ matters as much as the names: after another Init the new index buffer is
// empty, and Draw fills it only when the capacity is too small.
void LabelBatch::Release() {
  if (GlProgram::HasCurrentContext()) {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  quadCapacity_ = 0;
  program_.Release();
}

void LabelBatch::Add(const TextLabel3D& label, const FontAtlas& fonts, const glm::vec3& origin,
                     const glm::vec3& right, const glm::vec3& up, float pixelsPerUnit) {
  if (label.text.empty() || label.fontSize <= 0.0f || label.color.w <= 0.0f) return;
  const float lineHeight = label.fontSize;  // world units, before `right` / `up` scale it
  // The line's height on screen: 0.5 units at 80 pixels per unit with a unit `up` asks for a 40
  // pixel font.
  ImFont* font = fonts.Pick(lineHeight * pixelsPerUnit * glm::length(up), label.bold);
  // World units per font pixel, 0.5 / 40 = 0.0125 in that case. Whichever size is picked, the
  // label keeps its world size and only its sharpness changes.
  const float scale = lineHeight / font->FontSize;
  // Yellow (1, 1, 0) has luminance 0.886 and gets the dark outline; pure blue has 0.114 and gets
  // the light one.
  const glm::vec4 outline = Luminance(label.color) > 0.5f ? kDarkOutline : kLightOutline;
  const float width = kOutlineEm * lineHeight;
  glm::vec4 behind = outline;
  // The outline fades with its label: at label alpha 0.5 its own 0.85 becomes 0.425.
  behind.w *= label.color.w;
  for (glm::vec2 d : kOutlineDirections) AddText(label, *font, scale, origin, right, up, d * width, behind);
  AddText(label, *font, scale, origin, right, up, glm::vec2(0.0f), label.color);
}

void LabelBatch::AddText(const TextLabel3D& label, const ImFont& font, float scale, const glm::vec3& origin,
                         const glm::vec3& right, const glm::vec3& up, glm::vec2 offset, const glm::vec4& color) {
  const char* begin = label.text.data();
  const char* end = begin + label.text.size();
  // Three lines of height 0.5 start at top = 0.75, then 0.25 and -0.25, and the block ends at
  // -0.75. A trailing newline counts as one more, empty line.
  const int lines = 1 + static_cast<int>(std::count(begin, end, '\n'));
  const float lineHeight = font.FontSize * scale;
  // The block is centred on the object; y runs down inside a line as ImGui lays glyphs.
  float top = static_cast<float>(lines) * lineHeight * 0.5f;
  const uint8_t rgba[4] = {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
  // `<=` gives the empty line after a trailing newline its turn. On the last line `e` is `end`, so
  // `s` moves past it and the loop stops.
  for (const char* s = begin; s <= end;) {
    const char* e = std::find(s, end, '\n');
    // Each line is centred by itself: measured at the font's own size, scaled to world units, then
    // started half its width to the left.
    float x = -font.CalcTextSizeA(font.FontSize, FLT_MAX, 0.0f, s, e).x * scale * 0.5f;
    for (const char* c = s; c < e;) {
      unsigned int code = 0;
      // Moves at least one byte, so the loop ends whatever the bytes are.
      c += std::max(1, ImTextCharFromUtf8(&code, c, e));
      const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(code));
      if (!g) continue;
      // A space has no quad but still advances x below.
      if (g->Visible) {
        const float x0 = x + g->X0 * scale + offset.x, x1 = x + g->X1 * scale + offset.x;
        const float y0 = top - g->Y0 * scale + offset.y, y1 = top - g->Y1 * scale + offset.y;
        // Top left, top right, bottom right, bottom left: the uvs and the index pattern in Draw
        // rely on this order.
        const glm::vec3 corners[4] = {origin + right * x0 + up * y0, origin + right * x1 + up * y0,
                                      origin + right * x1 + up * y1, origin + right * x0 + up * y1};
        const glm::vec2 uvs[4] = {{g->U0, g->V0}, {g->U1, g->V0}, {g->U1, g->V1}, {g->U0, g->V1}};
        for (int k = 0; k < 4; ++k) {
          Vertex v{corners[k], uvs[k], {rgba[0], rgba[1], rgba[2], rgba[3]}};
          vertices_.push_back(v);
        }
      }
      x += g->AdvanceX * scale;
    }
    top -= lineHeight;
    s = e + 1;
  }
}

int LabelBatch::Draw(const glm::mat4& viewProj, unsigned atlasTexture) {
  const size_t quads = vertices_.size() / 4;
  if (quads == 0 || !program_.valid()) return 0;
  // Must come before the index upload, which goes to the element buffer this vertex array holds.
  glBindVertexArray(vao_);
  // From a capacity of 1024, 1500 quads grow it to 2048, while 5000 go straight to 5000. The
  // indices depend only on the quad's number, so smaller frames reuse them; quad 1 is 4, 5, 6, 4,
  // 6, 7.
  if (quads > quadCapacity_) {
    // The index pattern of quads (two triangles each) only grows.
    quadCapacity_ = std::max(quads, std::max(kFirstQuadCapacity, quadCapacity_ * 2));
    indices_.resize(quadCapacity_ * 6);
    for (size_t q = 0; q < quadCapacity_; ++q) {
      const auto v = static_cast<uint32_t>(q * 4);
      const uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
      std::copy(pattern, pattern + 6, indices_.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  program_.Use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &viewProj[0][0]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  return 1;
}

}  // namespace platform
