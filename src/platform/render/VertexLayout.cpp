/*
 * Records a vertex format in GL state: a new vertex array is bound first, then its two buffers,
 * then the attributes are pointed into the vertex buffer.
 */
#include "platform/render/VertexLayout.h"
#include "platform/render/Gl.h"

namespace platform {

void SetVertexAttributes(size_t stride, std::initializer_list<VertexAttribute> attributes) {
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(a.offset));
  }
}

void CreateVertexArray(unsigned& vao, unsigned& vbo, unsigned& ibo, size_t stride,
                       std::initializer_list<VertexAttribute> attributes) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The current vertex array stores this index buffer binding, so the array has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  SetVertexAttributes(stride, attributes);
}

}  // namespace platform
