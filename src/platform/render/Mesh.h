#pragma once
// Mesh: triangles with per-vertex data, shared by renderers and mesh colliders.
// A component that deforms a mesh takes its own copy first (MeshFilter::OwnMesh),
// so the template's mesh and every other copy stay as they were.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaVertices;  // one offset per vertex at full weight
  std::vector<glm::vec3> deltaNormals;   // empty, or one per vertex
};

struct Mesh {
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;   // empty, or one per vertex
  std::vector<glm::vec2> uvs;       // empty, or one per vertex
  std::vector<glm::vec4> colors;    // empty, or one per vertex (linear RGBA 0..1)
  std::vector<uint32_t> indices;    // three per triangle, counter-clockwise seen from outside
  std::vector<BlendShape> blendShapes;
  // Bumped by every change of the vertex data, so that a renderer knows to upload again.
  uint64_t revision = 0;

  void MarkChanged() { ++revision; }
  size_t triangleCount() const { return indices.size() / 3; }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
