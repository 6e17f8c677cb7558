#pragma once
// VertexLayout: how one kind of vertex lies in its buffer, told to GL once per
// vertex array. Needs a current GL context.
#include <cstddef>
#include <initializer_list>

namespace platform {

struct VertexAttribute {
  unsigned location;   // the shader's layout(location = …)
  int components;      // 1..4
  unsigned type;       // GL_FLOAT, GL_UNSIGNED_BYTE, …
  bool normalized;     // integers read as 0..1
  size_t offset;       // bytes from the vertex's start
};

// Points `attributes` of vertices `stride` bytes apart at the bound array buffer,
// in the bound vertex array.
void SetVertexAttributes(size_t stride, std::initializer_list<VertexAttribute> attributes);

// Makes a vertex array with its own vertex and index buffers, laid out by
// `attributes`, and leaves all three bound.
void CreateVertexArray(unsigned& vao, unsigned& vbo, unsigned& ibo, size_t stride,
                       std::initializer_list<VertexAttribute> attributes);

}  // namespace platform
