#pragma once
// ImGuiGlBackend: draws Dear ImGui draw lists with OpenGL ES 3.0: one streamed
// vertex and index buffer, one small shader, a scissor per command. Texture ids
// in the lists are GL texture names. Needs a current GL context for every call.
#include "platform/render/GlProgram.h"

#include <glm/glm.hpp>

#include <string>

struct ImDrawList;

namespace platform {

class ImGuiGlBackend {
 public:
  ImGuiGlBackend() = default;
  ~ImGuiGlBackend();
  ImGuiGlBackend(const ImGuiGlBackend&) = delete;
  ImGuiGlBackend& operator=(const ImGuiGlBackend&) = delete;

  // Builds the shader and buffers. False with the reason in `error`.
  bool Init(std::string* error);
  void Release();

  // Draws `list` over what is in the bound framebuffer, whose size is `framebuffer`
  // pixels; the list's coordinates are pixels from the top left. Returns the
  // number of draw calls made.
  int Draw(const ImDrawList& list, glm::ivec2 framebuffer);

 private:
  GlProgram program_;
  int projection_ = -1;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
};

}  // namespace platform
