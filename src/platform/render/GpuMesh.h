#pragma once
// GpuMesh: a mesh's vertices and triangles in GPU buffers, with a vertex array
// that the instanced mesh passes draw from. Uploading again reuses the buffers
// (a mesh whose vertices change every fixed step costs one buffer update, not a
// new allocation). Needs a current GL context for every call but the getters.
//
// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour (RGBA8), 4 the outline
// normal (the average of every normal at the same position, so an outline
// pushed out along it has no cracks at hard edges). Attributes 5..9 are left to
// the per-instance data (InstanceData.h).
#include "platform/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct Mesh;
struct GpuVertex;

// A flat-shaded mesh comes with three vertices of its own for every triangle,
// though the faces of one flat side share their corners. Vertices that draw the
// same (one position, uv and colour, normals within a thousandth) become one, the
// first of them, in the order they first appear; `out` is `indices` pointing into
// what is left (an index past the vertices stays past them). The vertex stage
// then shades each corner once.
void WeldCorners(std::vector<GpuVertex>& vertices, std::span<const uint32_t> indices, std::vector<uint32_t>& out);

class GpuMesh {
 public:

  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;

  // Uploads `mesh`. `positions` / `normals`, when not empty, replace the mesh's own
  // (blended vertices of a skinned mesh; same count as mesh.vertices). Missing
  // normals are computed, missing uvs are 0, missing colours white.
  void Upload(const Mesh& mesh, std::span<const glm::vec3> positions = {}, std::span<const glm::vec3> normals = {});
  // Deletes the buffers.
  void Release();

  bool empty() const { return indexCount_ == 0; }
  unsigned vertexArray() const { return vao_; }
  int indexCount() const { return indexCount_; }
  int vertexCount() const { return vertexCount_; }  // as uploaded, corners shared
  const Bounds& bounds() const { return bounds_; }  // of the uploaded positions, mesh space
  // The mesh's colours averaged over its surface (white without colours): the
  // colour of the whole object when it is too small to show its parts.
  const glm::vec4& averageColor() const { return averageColor_; }
  uint64_t revision() const { return revision_; }    // the revision last uploaded
  void SetRevision(uint64_t revision) { revision_ = revision; }
  int uploads() const { return uploads_; }

 private:
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  int vertexCount_ = 0;
  int indexCount_ = 0;
  int uploads_ = 0;
  uint64_t revision_ = 0;
  Bounds bounds_;
  glm::vec4 averageColor_{1.0f};
};

}  // namespace platform
