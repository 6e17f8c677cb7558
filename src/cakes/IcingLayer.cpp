#include "cakes/IcingLayer.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

platform::Mesh* IcingLayer::Take(platform::MeshFilter* layer, std::vector<glm::vec3>& truth,
                                 std::vector<glm::vec3>& working) {
  truth.clear();
  working.clear();
  if (!layer || !layer->sharedMesh) return nullptr;
  platform::Mesh& own = layer->OwnMesh();
  truth = own.vertices;
  working = own.vertices;
  return &own;
}

void IcingLayer::Collapse(std::vector<glm::vec3>& working) { std::fill(working.begin(), working.end(), glm::vec3(0.0f)); }

void IcingLayer::Write(platform::Mesh* mesh, const std::vector<glm::vec3>& working) {
  if (!mesh) return;
  // Copied into the mesh's own array, which keeps its length: nothing is allocated per step.
  std::copy_n(working.begin(), std::min(working.size(), mesh->vertices.size()), mesh->vertices.begin());
  mesh->MarkChanged();
}

void IcingLayer::Restore(std::vector<glm::vec3>& working, const std::vector<glm::vec3>& truth,
                         const platform::MeshFilter* layer, glm::vec3 hit, float radius) {
  if (!layer || radius < 0.0f) return;
  // The hit in the mesh's space, as far as the reach goes: only the object's position counts.
  const glm::vec3 local = hit - layer->transform().position();
  const float reach = radius * radius;  // squared distances: no root per vertex
  const size_t n = std::min(working.size(), truth.size());
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3 d = truth[i] - local;
    if (glm::dot(d, d) > reach) continue;
    working[i] += (truth[i] - working[i]) * kRestoreShare;
  }
}

float IcingLayer::Revealed(const std::vector<glm::vec3>& working) {
  if (working.empty()) return 0.0f;
  const auto shown = std::count_if(working.begin(), working.end(), [](const glm::vec3& v) { return v != glm::vec3(0.0f); });
  return static_cast<float>(shown) / static_cast<float>(working.size());
}
