/*
 * Adds weighted blend shape offsets to copies of the shared mesh's data, leaving the mesh itself
 * untouched. SetBlendShapeWeight stores clamped weights and counts real changes; BlendedVertices
 * applies them to positions, and BakeMesh builds on that to fill a whole mesh, normals included.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {

// Adds each shape's offsets, weighted, to `values`; shapes shorter than the mesh
// leave the vertices they do not reach as they are.
template <typename Offsets>
void AddWeighted(std::vector<glm::vec3>& values, const std::vector<BlendShape>& shapes,
                 const std::vector<float>& weights, Offsets offsetsOf) {
  for (size_t s = 0; s < shapes.size() && s < weights.size(); ++s) {
    // Turns the stored weight into a factor: 25 adds a quarter of each offset.
    float w = weights[s] / SkinnedMeshRenderer::kMaxWeight;
    if (w == 0.0f) continue;
    const std::vector<glm::vec3>& offsets = offsetsOf(shapes[s]);
    size_t n = std::min(values.size(), offsets.size());
    for (size_t i = 0; i < n; ++i) values[i] += offsets[i] * w;
  }
}

}  // namespace

void SkinnedMeshRenderer::DumpState(nlohmann::json& out) const {
  Renderer::DumpState(out);
  if (sharedMesh) out["mesh"] = sharedMesh->name;
  nlohmann::json weights = nlohmann::json::array();
  // Reading through the getter gives one entry per shape, even where weights_ is shorter.
  for (int i = 0; i < blendShapeCount(); ++i) weights.push_back(GetBlendShapeWeight(i));
  out["blendShapeWeights"] = std::move(weights);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= blendShapeCount()) return 0.0f;
  auto i = static_cast<size_t>(index);
  return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) return;
  auto i = static_cast<size_t>(index);
  // The list grows only as far as the highest index set so far; the gap is filled with zeros.
  if (weights_.size() <= i) weights_.resize(i + 1, 0.0f);
  float clamped = std::clamp(weight, 0.0f, kMaxWeight);
  // An equal value, compared after clamping, leaves the revision alone and so causes no new blend.
  if (weights_[i] == clamped) return;
  weights_[i] = clamped;
  ++weightRevision_;
}

std::vector<glm::vec3> SkinnedMeshRenderer::BlendedVertices() const {
  if (!sharedMesh) return {};
  std::vector<glm::vec3> vertices = sharedMesh->vertices;
  AddWeighted(vertices, sharedMesh->blendShapes, weights_,
              [](const BlendShape& shape) -> const std::vector<glm::vec3>& { return shape.deltaVertices; });
  return vertices;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  if (!sharedMesh) {
    out = Mesh{};
    return;
  }
  out = *sharedMesh;
  // The shapes are already baked into the vertices; keeping them would allow their offsets to be
  // added twice.
  out.blendShapes.clear();
  out.vertices = BlendedVertices();
  // Summed normals lose their unit length and are rescaled; a zero one stays, as it has no
  // direction.
  if (!out.normals.empty()) {
    AddWeighted(out.normals, sharedMesh->blendShapes, weights_,
                [](const BlendShape& shape) -> const std::vector<glm::vec3>& { return shape.deltaNormals; });
    for (glm::vec3& n : out.normals)
      if (glm::dot(n, n) > 0.0f) n = glm::normalize(n);
  }
  out.MarkChanged();
}

}  // namespace platform
