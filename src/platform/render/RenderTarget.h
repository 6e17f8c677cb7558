#pragma once
// RenderTarget: a framebuffer to draw into instead of the window — a colour
// texture with a depth and stencil buffer (screenshots, tests, pictures of
// objects for the interface), or a depth texture alone (the shadow map).
// Needs a current GL context for every call but the getters.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

class RenderTarget {
 public:
  enum class Kind { Color, Depth };

  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)makes the target at `size` pixels (each 1..8192); cheap when nothing changed.
  // False when the driver refuses the framebuffer.
  bool Create(glm::ivec2 size, Kind kind);
  void Release();

  // Makes it the framebuffer drawn into, with the viewport covering it.
  void Bind() const;
  // Back to the window's framebuffer.
  static void BindDefault();

  bool valid() const { return fbo_ != 0; }
  glm::ivec2 size() const { return size_; }
  unsigned texture() const { return texture_; }  // the colour (or depth) texture
  // Hands the colour texture over to the caller, who deletes it; the target
  // makes a fresh one at the next Create.
  unsigned TakeTexture();

  // Copies `source`'s depth into this target's, both depth targets of one size
  // (false otherwise). Leaves no framebuffer bound.
  bool CopyDepthFrom(const RenderTarget& source);

  // Reads the colour pixels as RGBA8, rows from the top of the picture down.
  void ReadPixels(std::vector<uint8_t>& rgba) const;

 private:
  unsigned fbo_ = 0;
  unsigned texture_ = 0;
  unsigned depthStencil_ = 0;
  glm::ivec2 size_{0};
  Kind kind_ = Kind::Color;
};

}  // namespace platform
