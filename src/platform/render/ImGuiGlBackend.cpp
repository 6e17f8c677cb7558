/*
 * Turns a finished ImGui draw list into GL calls. Init has to succeed first, as Draw returns 0
 * while the program is not valid. Draw then sets the GL state it needs, uploads the list's
 * vertices and indices and walks its commands in order, so later ones land on top. Blending stays
 * on, and depth writes, depth test, culling and stencil stay off afterwards, so a pass that
 * follows must set its own state.
 */
#include "platform/render/ImGuiGlBackend.h"

#include "platform/render/Gl.h"
#include "platform/render/VertexLayout.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

}  // namespace

ImGuiGlBackend::~ImGuiGlBackend() { Release(); }

bool ImGuiGlBackend::Init(std::string* error) {
  if (!program_.Build(kVertex, kFragment, "", error)) return false;
  projection_ = program_.Uniform("u_projection");
  program_.Use();
  program_.SetSampler("u_texture", 0);
  // The `true` on the colour normalises its bytes, so 255 reaches the shader as 1.0. Stride and
  // offsets come from ImDrawVert itself, since the list's vertices are uploaded unconverted.
  CreateVertexArray(vao_, vbo_, ibo_, sizeof(ImDrawVert),
                    {{0, 2, GL_FLOAT, false, offsetof(ImDrawVert, pos)},
                     {1, 2, GL_FLOAT, false, offsetof(ImDrawVert, uv)},
                     {2, 4, GL_UNSIGNED_BYTE, true, offsetof(ImDrawVert, col)}});
  glBindVertexArray(0);
  return true;
}

// The names are zeroed even when no context is current, so the destructor can run after an
// explicit Release without deleting anything twice.
void ImGuiGlBackend::Release() {
  if (GlProgram::HasCurrentContext()) {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  program_.Release();
}

int ImGuiGlBackend::Draw(const ImDrawList& list, glm::ivec2 framebuffer) {
  if (list.CmdBuffer.Size == 0 || list.IdxBuffer.Size == 0 || !program_.valid()) return 0;
  // For 800 x 600, x = 400 maps to 400 * 2/800 - 1 = 0, y = 0 to 1 and y = 600 to -1: the negative
  // y scale turns the picture the right way up.
  const float w = static_cast<float>(framebuffer.x), h = static_cast<float>(framebuffer.y);
  // Pixels from the top left to clip space.
  const float projection[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Straight alpha for colour; alpha itself adds up, so a picture drawn into a
  // transparent target keeps a correct alpha channel.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, framebuffer.x, framebuffer.y);

  program_.Use();
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage each frame: the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
               list.VtxBuffer.Data, GL_STREAM_DRAW);
  // No bind is needed here: the element buffer binding is part of the vertex array's state, unlike
  // GL_ARRAY_BUFFER, so vao_ must already be bound.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
               list.IdxBuffer.Data, GL_STREAM_DRAW);

  constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  int calls = 0;
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    if (cmd.UserCallback || cmd.ElemCount == 0) continue;
    // Left, top, right, bottom in pixels. With h = 600, a clip from y 100 to 150 becomes a scissor
    // starting at row 450, 50 rows high.
    const ImVec4& clip = cmd.ClipRect;
    // An empty rectangle shows nothing, and a negative width or height would be a GL error in
    // glScissor.
    if (clip.z <= clip.x || clip.w <= clip.y) continue;
    // GL's scissor counts rows from the bottom.
    glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(h - clip.w), static_cast<GLsizei>(clip.z - clip.x),
              static_cast<GLsizei>(clip.w - clip.y));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
    // Without base-vertex draws (not in ES 3.0) every command's indices count from the list's start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                   reinterpret_cast<const void*>(static_cast<size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
    ++calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace platform
