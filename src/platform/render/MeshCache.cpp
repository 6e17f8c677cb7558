/*
 * Keeps GPU buffers and shadow parts for meshes, uploading again only when something changed.
 * Plain meshes are keyed by their address and shared by whoever draws them; skinned ones are keyed
 * by renderer, because each has its own blend weights. An address can be reused after its object
 * is freed, so both lookups also check identity before trusting an entry. Sweep drops the entries
 * of dead objects.
 */
#include "platform/render/MeshCache.h"

#include "platform/render/ShadowProxy.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace platform {

namespace {

// The same object, not just the same address: owner comparison of the control blocks.
bool SameOwner(const std::weak_ptr<Mesh>& a, const MeshPtr& b) { return !a.owner_before(b) && !b.owner_before(a); }

}  // namespace

void MeshCache::Upload(Entry& entry, const Mesh& mesh, std::span<const glm::vec3> positions,
                       std::span<const glm::vec3> normals) {
  entry.gpu.Upload(mesh, positions, normals);
  entry.gpu.SetRevision(mesh.revision);
  // Shadow parts follow the blended positions when there is one per vertex, otherwise the mesh's
  // own, so the shadow matches the drawn shape.
  ShadowProxy::Build(positions.size() == mesh.vertices.size() ? positions : std::span<const glm::vec3>(mesh.vertices),
                     mesh.indices, entry.shadowParts);
  ++uploads_;
}

// Without `refresh`, a mesh already uploaded keeps its old buffers even if its revision moved on.
// The returned pointer leads into the cache and ends with its entry.
const MeshCache::Entry* MeshCache::ForMesh(const MeshPtr& mesh, bool refresh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto it = shared_.find(mesh.get());
  // The weak_ptr keeps the control block alive after the mesh is gone, so a new mesh cannot pass
  // for the old one.
  if (it != shared_.end() && !SameOwner(it->second.mesh, mesh)) {
    // A new mesh where a freed one lived.
    shared_.erase(it);
    it = shared_.end();
  }
  if (it == shared_.end()) {
    it = shared_.emplace(mesh.get(), Shared{}).first;
    it->second.mesh = mesh;
    it->second.entry.serial = NextSerial();
    Upload(it->second.entry, *mesh);
  } else if (refresh && it->second.entry.gpu.revision() != mesh->revision) {
    Upload(it->second.entry, *mesh);
  }
  return it->second.entry.gpu.empty() ? nullptr : &it->second.entry;
}

const MeshCache::Entry* MeshCache::ForSkinned(const SkinnedMeshRenderer& renderer) {
  const MeshPtr& mesh = renderer.sharedMesh;
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto it = skinned_.find(&renderer);
  if (it != skinned_.end() && it->second.life != renderer.Life()) {
    skinned_.erase(it);
    it = skinned_.end();
  }
  bool upload = false;
  if (it == skinned_.end()) {
    it = skinned_.emplace(&renderer, Skinned{}).first;
    it->second.life = renderer.Life();
    it->second.entry.serial = NextSerial();
    upload = true;
  }
  Skinned& s = it->second;
  if (!SameOwner(s.mesh, mesh) || s.revision != renderer.revision()) upload = true;
  if (upload) {
    // Blended here into reused buffers rather than with BlendedVertices, which allocates.
    const size_t n = mesh->vertices.size();
    // Starting from the unblended vertices each time keeps offsets from adding up across uploads.
    blendedPositions_.assign(mesh->vertices.begin(), mesh->vertices.end());
    const bool normals = mesh->normals.size() == n;
    if (normals) blendedNormals_.assign(mesh->normals.begin(), mesh->normals.end());
    for (int shape = 0; shape < renderer.blendShapeCount(); ++shape) {
      const float w = renderer.GetBlendShapeWeight(shape) / SkinnedMeshRenderer::kMaxWeight;
      if (w == 0.0f) continue;
      const BlendShape& b = mesh->blendShapes[static_cast<size_t>(shape)];
      // A shape with 80 offsets on a 100-vertex mesh moves the first 80 and leaves the rest.
      const size_t nv = std::min(n, b.deltaVertices.size());
      for (size_t i = 0; i < nv; ++i) blendedPositions_[i] += b.deltaVertices[i] * w;
      if (normals) {
        const size_t nn = std::min(n, b.deltaNormals.size());
        for (size_t i = 0; i < nn; ++i) blendedNormals_[i] += b.deltaNormals[i] * w;
      }
    }
    // Weighted sums lose unit length. A zero normal is left alone, as normalising it would divide
    // by zero.
    if (normals)
      for (glm::vec3& v : blendedNormals_)
        if (glm::dot(v, v) > 0.0f) v = glm::normalize(v);
    Upload(s.entry, *mesh, blendedPositions_,
           normals ? std::span<const glm::vec3>(blendedNormals_) : std::span<const glm::vec3>());
    s.mesh = mesh;
    s.revision = renderer.revision();
  }
  return s.entry.gpu.empty() ? nullptr : &s.entry;
}

void MeshCache::Sweep() {
  std::erase_if(shared_, [](const auto& kv) { return kv.second.mesh.expired(); });
  // The key may point to a destroyed renderer, so the stored life is asked instead.
  std::erase_if(skinned_, [](const auto& kv) { return !kv.second.life->alive; });
}

// Pointers returned earlier by ForMesh and ForSkinned are invalid after this.
void MeshCache::Release() {
  shared_.clear();
  skinned_.clear();
}

}  // namespace platform
