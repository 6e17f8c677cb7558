#pragma once
// LabelBatch: the 3-D text labels of one frame as glyph quads in world space,
// drawn in one call with the font atlas. Each label gets a thin outline of a
// contrasting colour (dark behind light text, light behind dark), so a price
// stays readable over the floor and over the furniture alike.
// Needs a current GL context for Init, Draw and Release.
#include "platform/render/GlProgram.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct ImFont;

namespace platform {

class FontAtlas;
class TextLabel3D;

class LabelBatch {
 public:
  static constexpr float kOutlineEm = 0.06f;  // outline width, in line heights
  static constexpr glm::vec4 kDarkOutline{0.30f, 0.20f, 0.16f, 0.85f};
  static constexpr glm::vec4 kLightOutline{1.0f, 0.97f, 0.92f, 0.85f};

  LabelBatch() = default;
  ~LabelBatch();
  LabelBatch(const LabelBatch&) = delete;
  LabelBatch& operator=(const LabelBatch&) = delete;

  bool Init(std::string* error);
  void Release();

  void Clear() { vertices_.clear(); }
  // Adds `label` (drawn far ones first: add them in that order). `right` and `up`
  // are the world directions of its text (unit length for a camera-facing label,
  // scaled with the object otherwise); `pixelsPerUnit` is about how many pixels a
  // world unit covers where it stands, to pick the font size baked for it.
  void Add(const TextLabel3D& label, const FontAtlas& fonts, const glm::vec3& origin, const glm::vec3& right,
           const glm::vec3& up, float pixelsPerUnit);
  // Draws every glyph added; the caller has set blending and depth. Returns the draw calls made.
  int Draw(const glm::mat4& viewProj, unsigned atlasTexture);
  int glyphCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint8_t color[4];
  };
  void AddText(const TextLabel3D& label, const ImFont& font, float scale, const glm::vec3& origin,
               const glm::vec3& right, const glm::vec3& up, glm::vec2 offset, const glm::vec4& color);

  GlProgram program_;
  int viewProj_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t quadCapacity_ = 0;  // quads the index buffer holds
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace platform
