#pragma once
// MeshCache: the GPU copy of every mesh the renderer draws. A shared mesh is
// uploaded once for all its renderers and again whenever its revision changes;
// a skinned renderer gets its own copy, blended again when its weights or its
// mesh change. Copies of meshes nobody holds any more are dropped by Sweep.
// Needs a current GL context for every call.
#include "platform/render/GpuMesh.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {

class SkinnedMeshRenderer;

class MeshCache {
 public:
  // A mesh on the GPU with a small number for sorting draws by mesh, and the
  // prisms it casts its shadow as (ShadowProxy, in mesh space).
  struct Entry {
    GpuMesh gpu;
    std::vector<glm::mat4> shadowParts;
    uint32_t serial = 0;
  };

  // The GPU copy of `mesh`, uploaded if new, or if changed and `refresh` (else
  // the copy as last uploaded); null for an empty mesh.
  const Entry* ForMesh(const MeshPtr& mesh, bool refresh = true);
  // The GPU copy of what `renderer` draws now (its mesh with its blend shapes
  // applied); null without a mesh.
  const Entry* ForSkinned(const SkinnedMeshRenderer& renderer);
  // Drops copies whose mesh or renderer is gone.
  void Sweep();
  void Release();

  int uploads() const { return uploads_; }  // since the last ResetCounters
  void ResetCounters() { uploads_ = 0; }
  size_t size() const { return shared_.size() + skinned_.size(); }

 private:
  struct Shared {
    std::weak_ptr<Mesh> mesh;
    Entry entry;
  };
  struct Skinned {
    std::shared_ptr<Liveness> life;  // the renderer's
    std::weak_ptr<Mesh> mesh;
    uint64_t revision = 0;
    Entry entry;
  };

  uint32_t NextSerial() { return ++serial_; }
  // Uploads the mesh (with `positions` / `normals` in place of its own, if given) and its shadow stand-in.
  void Upload(Entry& entry, const Mesh& mesh, std::span<const glm::vec3> positions = {},
              std::span<const glm::vec3> normals = {});

  std::unordered_map<const Mesh*, Shared> shared_;
  std::unordered_map<const SkinnedMeshRenderer*, Skinned> skinned_;
  std::vector<glm::vec3> blendedPositions_;
  std::vector<glm::vec3> blendedNormals_;
  uint32_t serial_ = 0;
  int uploads_ = 0;
};

}  // namespace platform
